#pragma once

#include <QApplication>
#include <exception>
#include <memory>
#include <utility>

namespace velkaro {

// The application object: its title captions every message box, it creates the forms, and
// it is the one place where an error that leaves a handler is caught and reported.
class Application : public QApplication {
    Q_OBJECT

public:
    static constexpr const char* Title = "Velkaro";

    Application(int& argc, char** argv);
    ~Application() override;

    // The first form created becomes the main window; later ones are owned by it. The
    // reference is set before the form's creation handler runs, and an error that leaves
    // that handler is reported while the creation goes on.
    template <class Form, class... Arguments>
    void CreateForm(Form*& reference, Arguments&&... arguments) {
        auto* form = new Form(mainForm.get(), std::forward<Arguments>(arguments)...);
        reference = form;
        if (!mainForm) {
            mainForm.reset(form);
        }
        if constexpr (requires { form->FormCreate(); }) {
            try {
                form->FormCreate();
            } catch (const std::exception& error) {
                HandleException(error);
            }
        }
    }

    int Run();
    QWidget* mainWindow() const { return mainForm.get(); }

    void HandleException(const std::exception& error);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::unique_ptr<QWidget> mainForm;
};

} // namespace velkaro
