// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/FontListPreload.h"
#include "app/RunningGame.h"
#include "app/TerminationWatcher.h"
#include "game/Game.h"
#include "ui/ErrorReport.h"
#include "ui/MainWindow.h"

#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <exception>

using namespace velkaro;

int main(int argc, char** argv) {
    // Answered before anything of Qt's or the game's is touched: no display is needed.
    const CommandLine commandLine(argc, argv);
    if (!commandLine.startsGame()) {
        return commandLine.respond(stdout, stderr);
    }

    // A file size limit then fails the write with an error we report, instead of killing us.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // A write to a display connection that broke then fails, and Qt ends the program
    // through exit(), which saves, instead of the signal killing it on the spot.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif

    // Read while Qt starts, which needs no font until the application object chooses them;
    // the game's fonts are then registered on the same thread while the start goes on, and
    // nothing here asks for a font until the list and they are ready.
    FontListPreload fontList;
    Application app(argc, argv, &fontList);
    Game game(app.executable().parent_path());

    // The game of a folder is one: a second start there brings it to the front and ends,
    // leaving its autosave alone, which the running game will write.
    RunningGame running(game.folder());
    switch (running.claim()) {
    case RunningGame::Start::TheGame:
        break;
    case RunningGame::Start::BroughtToFront:
        return 0;
    case RunningGame::Start::NoAnswer:
        fontList.wait();
        ErrorReport::show(QGuiApplication::applicationDisplayName(),
                          "A game is already running in this folder");
        return 1;
    case RunningGame::Start::CannotLock:
        // Without the lock a second game could run here, and one of the two would lose
        // the other's moves.
        fontList.wait();
        ErrorReport::show(QGuiApplication::applicationDisplayName(),
                          "The game cannot start: it could not lock its folder against a "
                          "second game (" +
                              running.lockError() + ")");
        return 1;
    }

    // Told to end, or ended by exit() from within Qt, the program writes the autosave as a
    // close would. There is no one left to read a message box then, so a failure goes to
    // the standard error stream. Watched from before the window is built: the welcome text
    // or an error report can hold the start-up for as long as the player leaves them open,
    // and until the restore has read the autosave, the game writes nothing over it.
    bool toldToEnd = false;
    TerminationWatcher termination([&toldToEnd, &game] {
        toldToEnd = true;
        try {
            game.saveOnClose();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "velkaro: %s\n",
                         ErrorReport::withClosingPeriod(error.what()).c_str());
        }
    });

    fontList.wait();
    MainWindow window(game);
    QObject::connect(&running, &RunningGame::frontRequested, &window, &MainWindow::comeToFront);
    ErrorReport::guard([&window] { window.restoreOrWelcome(); });
    // Ending the loop of the box that was open does not keep the main loop from starting.
    if (toldToEnd) {
        return 0;
    }
    window.show();
    return app.exec();
}
