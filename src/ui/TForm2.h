#pragma once

#include <QDialog>

class QPushButton;

namespace velkaro {

class Image;
class Label;

// The About box: the program's name, version and motto, and one button that closes it.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    // The result of a box closed by its button, its close button or Alt+F4.
    static constexpr int mrCancel = 2;

    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // Shows the box modally: centred on its first showing, where it was left after that.
    int ShowModal();
    void Close();
    void Button1Click();

    Image* const Image1;
    Label* const Label1;
    Label* const Label2;
    Label* const Label3;
    QPushButton* const Button1;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void comeBackFromMinimised();
};

// The About box, set as soon as it exists.
extern TForm2* Form2;

} // namespace velkaro
