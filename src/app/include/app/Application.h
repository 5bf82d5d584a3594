// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <filesystem>
#include <memory>

namespace velkaro {

class MainWindow;

// The application object: the program's name, icon and fonts, and the start of the game.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    ~Application() override;

    // The running program's own file, in the bytes the system names it where it does.
    std::filesystem::path executable() const;

    // Creates the main window into `window`, then restores the game or greets the player.
    // The window is there before the restore begins, so that an end of the program while a
    // box holds the start-up finds it; an error of the restore is reported and the start
    // goes on.
    void startGame(std::unique_ptr<MainWindow>& window, const std::filesystem::path& executable);

    // Commands catch their own errors (ErrorReport::guard): anything that still reaches
    // the event loop is a fault, which is logged before the program ends.
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace velkaro
