// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "board/Board.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace velkaro {

namespace {
[[maybe_unused]] bool onBoard(int col, int row) {
    return col >= 0 && col < BoardSize && row >= 0 && row < BoardSize;
}
} // namespace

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
    if (this != &other) {
        end();
        listeners = std::move(other.listeners);
        id = other.id;
    }
    return *this;
}

void Board::Subscription::end() {
    if (const auto alive = listeners.lock()) {
        std::erase_if(alive->entries, [this](const auto& entry) { return entry.id == id; });
    }
    listeners.reset();
}

Board::Board()
    : listeners(std::make_shared<Subscription::Listeners>()) {}

Board::~Board() = default;

Board::Board(const Board& other)
    : texts(other.texts)
    , givenMarks(other.givenMarks)
    , currentCell(other.currentCell)
    , listeners(std::make_shared<Subscription::Listeners>()) {}

Board& Board::operator=(const Board& other) {
    texts = other.texts;
    givenMarks = other.givenMarks;
    currentCell = other.currentCell;
    return *this;
}

Board::Subscription Board::subscribeToCellWrites(CellWritten listener, Replacing replacing) {
    const std::uint64_t id = ++listeners->lastId;
    listeners->entries.push_back({id, std::move(listener), std::move(replacing)});
    return Subscription(listeners, id);
}

void Board::tellReplacement(Replacement replacement) const {
    // Each listener is copied before it is told: it may end its own subscription meanwhile.
    for (std::size_t i = 0; i < listeners->entries.size(); ++i) {
        const Replacing listener = listeners->entries[i].replacing;
        if (listener) {
            listener(replacement);
        }
    }
}

const std::string& Board::cellText(int col, int row) const {
    assert(onBoard(col, row));
    return texts[cellIndex(col, row)];
}

void Board::setCellText(int col, int row, std::string text) {
    assert(onBoard(col, row));
    texts[cellIndex(col, row)] = std::move(text);
    // Each listener is copied before it is told: it may end its own subscription meanwhile.
    for (std::size_t i = 0; i < listeners->entries.size(); ++i) {
        const CellWritten listener = listeners->entries[i].written;
        listener(col, row);
    }
}

bool Board::isGiven(int col, int row) const {
    assert(onBoard(col, row));
    return givenMarks[cellIndex(col, row)] != 0;
}

void Board::markGiven(int col, int row) {
    assert(onBoard(col, row));
    givenMarks[cellIndex(col, row)] = 1;
}

void Board::setCurrentCell(int col, int row) {
    assert(onBoard(col, row));
    currentCell = {static_cast<std::int8_t>(col), static_cast<std::int8_t>(row)};
}

void Board::clearAll() {
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            givenMarks[cellIndex(col, row)] = 0;
            setCellText(col, row, {});
        }
    }
}

void Board::clearPlayersDigits() {
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            if (!isGiven(col, row)) {
                setCellText(col, row, {});
            }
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

void Board::setPosition(const Position& position) {
    tellReplacement(Replacement::Begins);
    clearAll();
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            const int i = cellIndex(col, row);
            if (position.given[i] != 0) {
                markGiven(col, row);
            }
            if (!position.texts[i].empty()) {
                setCellText(col, row, position.texts[i]);
            }
        }
    }
    tellReplacement(Replacement::Ends);
}

} // namespace velkaro
