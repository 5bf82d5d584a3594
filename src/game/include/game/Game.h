// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "board/Board.h"
#include "game/AutosaveRecord.h"
#include "input/KeyDecision.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace velkaro {

// The game in progress, between the board and the window: the board, its game folder with
// the autosave, the commands on files, and the entry rules applied to the board's current
// cell. It is the board's one writer: whoever shows the board reads it and hands every edit
// here. File errors are FileError exceptions that leave the board as it was.
class Game {
public:
    // The folder holds the autosave; it is the executable's.
    explicit Game(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return gameFolder; }
    // The position is kept from run to run in this file in the game folder.
    std::filesystem::path autosavePath() const;

    const Board& board() const { return gameBoard; }

    enum class Start { Restored, FirstTime };
    // Loads the autosave, or tells that there is none: a regular file, or a link to one
    // that may be followed, counts, whatever its time stamp. An autosave that is there but
    // cannot be read throws; the board is then as the failed read left it, and no save
    // writes over the file until the board differs from that.
    Start restore();
    // The save at a close, and when the program is told to end: written every time, unless
    // the autosave could not be read at start and the board is still as that left it.
    void saveOnClose();
    // The save during play (SaveSchedule says when): written only when the board differs
    // from the autosave, and silent, as it is tried again later and the close reports.
    // Whether the autosave now holds what it should; false when the write failed.
    bool saveDuringPlay();

    // Reads the file in full before the board is touched: a file that cannot be read
    // leaves the game in progress as it was.
    void load(const std::filesystem::path& fileName);
    void save(const std::filesystem::path& fileName) const;
    void clearPlayersDigits();

    // The entry rules for a key, a virtual-key code, on the board's current cell; a key
    // whose fate empties the cell has emptied it when this returns.
    KeyFate applyKey(std::int32_t virtualKey);
    // What the player typed into a cell: a given cell keeps its digit, and a cell holds one
    // character (the first of the text).
    void enter(Cell cell, std::string_view text);
    void select(Cell cell);

private:
    void writeAutosave(const Position& position);

    std::filesystem::path gameFolder;
    Board gameBoard;
    AutosaveRecord autosave;
    bool leftoversRemoved = false;
};

} // namespace velkaro
