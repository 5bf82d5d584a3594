// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "game/Game.h"

#include "files/SudFile.h"

namespace velkaro {

Game::Game(std::filesystem::path folder)
    : gameFolder(std::move(folder)) {}

std::filesystem::path Game::autosavePath() const {
    return gameFolder / "autosave.sud";
}

Game::Start Game::restore() {
    const std::filesystem::path autosave = autosavePath();
    if (!SudFile::isRegularFile(autosave)) {
        return Start::FirstTime;
    }
    try {
        load(autosave);
    } catch (...) {
        // The file holds a game that could not be read now (another program held it, the
        // disk failed): a close must not put a board in its place that the player never
        // touched.
        boardLeftByFailedRead = gameBoard.position();
        throw;
    }
    return Start::Restored;
}

void Game::saveOnClose() {
    if (boardLeftByFailedRead) {
        if (gameBoard.position() == *boardLeftByFailedRead) {
            return;
        }
        boardLeftByFailedRead.reset();
    }
    save(autosavePath());
}

void Game::load(const std::filesystem::path& fileName) {
    gameBoard.setPosition(SudFile::read(fileName));
}

void Game::save(const std::filesystem::path& fileName) const {
    SudFile::write(fileName, gameBoard.position());
}

void Game::clearPlayersDigits() {
    gameBoard.clearPlayersDigits();
}

Game::KeyVerdict Game::applyKey(KeyPhase phase, std::int32_t virtualKey) {
    const Cell current = gameBoard.currentCell();
    switch (
        decideKey(phase, virtualKey, gameBoard.isGiven(current), gameBoard.isCellEmpty(current))) {
    case KeyAction::Pass:
        return KeyVerdict::Pass;
    case KeyAction::Discard:
        return KeyVerdict::Veto;
    case KeyAction::EmptyCellThenDiscard:
        gameBoard.setCellText(current, {});
        return KeyVerdict::Veto;
    case KeyAction::DiscardThenEndEditing:
        return KeyVerdict::VetoAndCloseEditor;
    }
    return KeyVerdict::Pass;
}

} // namespace velkaro
