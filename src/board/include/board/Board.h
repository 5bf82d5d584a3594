// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "board/Position.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velkaro {

// The one board of a game in progress: cell texts, the given marks and the current cell.
// Whoever shows the board subscribes to cell writes, so that it can repaint the cell and
// refresh an editor that is open on it; every subscriber is told, for as long as it holds
// its subscription.
class Board {
public:
    using CellWritten = std::function<void(Cell cell)>;
    // A replacement of the whole board begins or ends; its cell writes come between.
    enum class Replacement { Begins, Ends };
    using Replacing = std::function<void(Replacement)>;

    // Ends its listener's subscription when it goes, whether the board is still there or not.
    class Subscription {
    public:
        Subscription() = default;
        ~Subscription();
        Subscription(Subscription&& other) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;

    private:
        friend class Board;
        struct Listeners;
        Subscription(std::weak_ptr<Listeners> listeners, std::uint64_t id);
        void end();

        std::weak_ptr<Listeners> listeners;
        std::uint64_t id = 0;
    };

    Board();
    ~Board();
    // A copy takes the cells and the current cell; the subscribers stay with the board they
    // subscribed to.
    Board(const Board& other);
    Board& operator=(const Board& other);

    const std::string& cellText(Cell cell) const;
    // A cell of the player's; a given cell changes only through setPosition and clearAll.
    void setCellText(Cell cell, std::string text);
    bool isGiven(Cell cell) const;
    bool isCellEmpty(Cell cell) const { return cellText(cell).empty(); }

    Cell currentCell() const { return current; }
    void setCurrentCell(Cell cell);

    // Every cell emptied and unmarked.
    void clearAll();
    // The player's digits emptied; the given cells kept.
    void clearPlayersDigits();

    Position position() const;
    // Replaces the whole board, as a load does; the current cell stays where it is.
    void setPosition(const Position& position);

    [[nodiscard]] Subscription subscribeToCellWrites(CellWritten listener,
                                                     Replacing replacing = {}) const;

private:
    void markGiven(Cell cell);
    void writeCell(Cell cell, std::string text);
    void tellReplacement(Replacement replacement) const;

    std::array<std::string, CellCount> texts{};
    std::array<std::uint8_t, CellCount> givenMarks{};
    Cell current;
    std::shared_ptr<Subscription::Listeners> listeners;
};

} // namespace velkaro
