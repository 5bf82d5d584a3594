// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "board/Board.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace velkaro {

namespace {
// Used only inside assert(), hence maybe_unused for builds with NDEBUG.
[[maybe_unused]] bool onBoard(Cell cell) {
    return cell.col >= 0 && cell.col < BoardSize && cell.row >= 0 && cell.row < BoardSize;
}
} // namespace

// The board owns this list through a shared_ptr and each subscription holds a weak_ptr, so a
// subscription may outlive its board.
struct Board::Subscription::Listeners {
    struct Entry {
        std::uint64_t id;
        CellWritten written;
        Replacing replacing;
    };
    std::vector<Entry> entries;
    std::uint64_t lastId = 0;
};

Board::Subscription::Subscription(std::weak_ptr<Listeners> listeners, std::uint64_t id)
    : listeners(std::move(listeners))
    , id(id) {}

Board::Subscription::~Subscription() {
    end();
}

Board::Subscription& Board::Subscription::operator=(Subscription&& other) noexcept {
    // Without this check a self-move would end the very subscription being kept.
    if (this != &other) {
        end();
        // Moving empties the other's weak_ptr, so its destructor later removes nothing.
        listeners = std::move(other.listeners);
        id = other.id;
    }
    return *this;
}

void Board::Subscription::end() {
    if (const auto alive = listeners.lock()) {
        std::erase_if(alive->entries, [this](const auto& entry) { return entry.id == id; });
    }
    // Makes a second end() do nothing.
    listeners.reset();
}

Board::Board()
    : listeners(std::make_shared<Subscription::Listeners>()) {}

Board::~Board() = default;

// A copy starts with no listeners: subscriptions stay with the board they were made on.
Board::Board(const Board& other)
    : texts(other.texts)
    , givenMarks(other.givenMarks)
    , current(other.current)
    , listeners(std::make_shared<Subscription::Listeners>()) {}

// Keeps this board's own listeners and tells them nothing of the new contents.
Board& Board::operator=(const Board& other) {
    texts = other.texts;
    givenMarks = other.givenMarks;
    current = other.current;
    return *this;
}

Board::Subscription Board::subscribeToCellWrites(CellWritten listener, Replacing replacing) const {
    // Ids count up from 1 and are not reused, so ending a subscription cannot remove a later one.
    const std::uint64_t id = ++listeners->lastId;
    listeners->entries.push_back({id, std::move(listener), std::move(replacing)});
    return Subscription(listeners, id);
}

void Board::tellReplacement(Replacement replacement) const {
    // Each listener is copied before it is told: it may end its own subscription meanwhile.
    for (std::size_t i = 0; i < listeners->entries.size(); ++i) {
        const Replacing listener = listeners->entries[i].replacing;
        // A subscriber may leave this one empty, and calling an empty std::function throws.
        if (listener) {
            listener(replacement);
        }
    }
}

const std::string& Board::cellText(Cell cell) const {
    assert(onBoard(cell));
    return texts[cellIndex(cell)];
}

void Board::setCellText(Cell cell, std::string text) {
    // A given cell changes only with the whole board: a load, a replacement, a clear.
    assert(!isGiven(cell));
    writeCell(cell, std::move(text));
}

// Skips the given check of setCellText() so that whole-board changes can use it. The text is
// stored first, so listeners already read the new one; they are told even when it is unchanged.
void Board::writeCell(Cell cell, std::string text) {
    assert(onBoard(cell));
    texts[cellIndex(cell)] = std::move(text);
    // Each listener is copied before it is told: it may end its own subscription meanwhile.
    for (std::size_t i = 0; i < listeners->entries.size(); ++i) {
        const CellWritten listener = listeners->entries[i].written;
        listener(cell);
    }
}

bool Board::isGiven(Cell cell) const {
    assert(onBoard(cell));
    return givenMarks[cellIndex(cell)] != 0;
}

void Board::markGiven(Cell cell) {
    assert(onBoard(cell));
    givenMarks[cellIndex(cell)] = 1;
}

void Board::setCurrentCell(Cell cell) {
    assert(onBoard(cell));
    current = cell;
}

void Board::clearAll() {
    for (int i = 0; i < CellCount; ++i) {
        // Unmarked before the write, so a listener that asks isGiven() during it gets false.
        givenMarks[i] = 0;
        writeCell(cellFromIndex(i), {});
    }
}

void Board::clearPlayersDigits() {
    for (int i = 0; i < CellCount; ++i) {
        // Skipping given cells also keeps the assertion in setCellText() true.
        if (givenMarks[i] == 0) {
            setCellText(cellFromIndex(i), {});
        }
    }
}

Position Board::position() const {
    Position result;
    result.texts = texts;
    for (int i = 0; i < CellCount; ++i) {
        result.given[i] = givenMarks[i] != 0 ? 1 : 0;
    }
    return result;
}

// Listeners hear Begins, the cell writes, then Ends. A cell going from "5" to "7" is told twice,
// first as empty and then with "7". The current cell is not touched.
void Board::setPosition(const Position& position) {
    tellReplacement(Replacement::Begins);
    clearAll();
    for (int i = 0; i < CellCount; ++i) {
        // Marked before its text is written, so listeners told of that write see the cell as
        // given.
        if (position.given[i] != 0) {
            markGiven(cellFromIndex(i));
        }
        // clearAll() has already emptied the cell and told the listeners, so an empty text needs
        // no second write.
        if (!position.texts[i].empty()) {
            writeCell(cellFromIndex(i), position.texts[i]);
        }
    }
    tellReplacement(Replacement::Ends);
}

} // namespace velkaro
