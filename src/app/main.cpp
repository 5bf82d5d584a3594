#include "app/Application.h"
#include "app/ErrorReport.h"
#include "app/TerminationWatcher.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"

#include <csignal>
#include <cstdio>
#include <exception>

using namespace velkaro;

int main(int argc, char** argv) {
    // A file size limit then fails the write with an error we report, instead of killing us.
    std::signal(SIGXFSZ, SIG_IGN);

    Application app(argc, argv);
    app.CreateForm(Form1);
    app.CreateForm(Form2);

    // Told to end, the program writes the autosave as a close would. There is no one left
    // to read a message box then, so a failure goes to the standard error stream.
    TerminationWatcher termination([] {
        try {
            if (Form1 != nullptr) {
                Form1->FormClose();
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "velkaro: %s\n",
                         ErrorReport::withClosingPeriod(error.what()).c_str());
        }
    });
    return app.Run();
}
