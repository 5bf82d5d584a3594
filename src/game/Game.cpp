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
    const std::filesystem::path file = autosavePath();
    if (!SudFile::isRegularFile(file)) {
        return Start::FirstTime;
    }
    try {
        load(file);
    } catch (...) {
        // The file holds a game that could not be read now (another program held it, the
        // disk failed): no save may put a board in its place that the player never touched.
        autosave.couldNotRead(gameBoard.position());
        throw;
    }
    autosave.holds(gameBoard.position());
    return Start::Restored;
}

void Game::saveOnClose() {
    const Position position = gameBoard.position();
    if (autosave.dueAtClose(position)) {
        writeAutosave(position);
    }
}

void Game::saveDuringPlay() {
    const Position position = gameBoard.position();
    if (!autosave.dueDuringPlay(position)) {
        return;
    }
    try {
        writeAutosave(position);
    } catch (const std::exception&) {
        // Nobody asked for this save: the next change tries again, and the close reports.
    }
}

void Game::writeAutosave(const Position& position) {
    // A save that was killed in an earlier run can have left its temporary file beside the
    // autosave; the saves of this run leave none behind, so the folder is looked through
    // for them at the first save that succeeds.
    SudFile::write(autosavePath(), position,
                   leftoversRemoved ? SudFile::Leftovers::Keep : SudFile::Leftovers::Remove);
    leftoversRemoved = true;
    autosave.holds(position);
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
