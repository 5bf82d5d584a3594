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
    using CellWritten = std::function<void(int col, int row)>;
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

    const std::string& cellText(int col, int row) const;
    void setCellText(int col, int row, std::string text);
    bool isGiven(int col, int row) const;
    void markGiven(int col, int row);
    bool isCellEmpty(int col, int row) const { return cellText(col, row).empty(); }

    int currentCol() const { return currentCell.col; }
    int currentRow() const { return currentCell.row; }
    void setCurrentCell(int col, int row);

    // Every cell emptied and unmarked.
    void clearAll();
    // The player's digits emptied; the given cells kept.
    void clearPlayersDigits();

    Position position() const;
    // Replaces the whole board, as a load does; the current cell stays where it is.
    void setPosition(const Position& position);

    [[nodiscard]] Subscription subscribeToCellWrites(CellWritten listener,
                                                     Replacing replacing = {});

private:
    void tellReplacement(Replacement replacement) const;

    struct Cell {
        std::int8_t col = 0;
        std::int8_t row = 0;
    };

    std::array<std::string, CellCount> texts{};
    std::array<std::uint8_t, CellCount> givenMarks{};
    Cell currentCell;
    std::shared_ptr<Subscription::Listeners> listeners;
};

} // namespace velkaro
