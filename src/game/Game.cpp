// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "game/Game.h"

#include "files/SudFile.h"

#include <string>

namespace velkaro {

Game::Game(std::filesystem::path folder)
    : gameFolder(std::move(folder)) {}

std::filesystem::path Game::autosavePath() const {
    return gameFolder / "autosave.sud";
}

Game::Start Game::restore() {
    const std::filesystem::path file = autosavePath();
    if (!SudFile::isRegularFile(file)) {
        autosave.holds(gameBoard.position());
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

bool Game::saveDuringPlay() {
    const Position position = gameBoard.position();
    if (!autosave.dueDuringPlay(position)) {
        return true;
    }
    try {
        writeAutosave(position);
        return true;
    } catch (const std::exception&) {
        // Nobody asked for this save: it is tried again a little later, and the close
        // reports.
        return false;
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

KeyFate Game::applyKey(std::int32_t virtualKey) {
    const Cell current = gameBoard.currentCell();
    const KeyFate fate =
        decideKey(virtualKey, gameBoard.isGiven(current), gameBoard.isCellEmpty(current));
    if (fate == KeyFate::EmptyCellAndVeto) {
        gameBoard.setCellText(current, {});
    }
    return fate;
}

namespace {
// The text's first UTF-8 character: its first byte and the continuation bytes after it.
std::string_view firstCharacter(std::string_view text) {
    std::size_t length = text.empty() ? 0 : 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80) {
        ++length;
    }
    return text.substr(0, length);
}
} // namespace

void Game::enter(Cell cell, std::string_view text) {
    if (gameBoard.isGiven(cell)) {
        return;
    }
    gameBoard.setCellText(cell, std::string(firstCharacter(text)));
}

void Game::select(Cell cell) {
    gameBoard.setCurrentCell(cell);
}

} // namespace velkaro
