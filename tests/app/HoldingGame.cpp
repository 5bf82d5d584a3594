// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// A game that holds a folder, for the tests of a later start:
//   holding_game FOLDER answer   answers as the game does, printing "front" for each request
//   holding_game FOLDER ending   ends when asked, without an answer, as a game on its way out
//   holding_game FOLDER hung     holds the folder and its channel, and never answers
// It prints "ready" once it holds the folder.
#include "app/RunningGame.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

using namespace velkaro;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: holding_game FOLDER answer|ending|hung\n");
        return 2;
    }
    const std::string mode = argv[2];
    RunningGame running(argv[1]);
    if (running.claim(std::chrono::milliseconds(0)) != RunningGame::Start::TheGame) {
        std::fprintf(stderr, "holding_game: the folder is not free\n");
        return 1;
    }
    QObject::connect(&running, &RunningGame::frontRequested, &running, [&mode] {
        std::printf("front\n");
        std::fflush(stdout);
        if (mode == "ending") {
            std::_Exit(0);
        }
    });
    std::printf("ready\n");
    std::fflush(stdout);
    if (mode == "hung") {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::hours(1));
        }
    }
    return app.exec();
}
