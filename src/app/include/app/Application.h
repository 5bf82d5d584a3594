// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <exception>
#include <filesystem>
#include <memory>

namespace velkaro {

class MainWindow;

// The application object: the program's name captions every message box, and it is the one
// place where an error that leaves a handler is caught and reported.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    ~Application() override;

    // Creates the main window into `window`, then restores the game or greets the player.
    // The window is there before the restore begins, so that an end of the program while a
    // box holds the start-up finds it; an error of the restore is reported and the start
    // goes on.
    void startGame(std::unique_ptr<MainWindow>& window, std::filesystem::path executable);

    void reportError(const std::exception& error);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace velkaro
