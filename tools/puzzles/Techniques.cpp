// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "Techniques.h"

#include "Chains.h"
#include "Units.h"

#include <array>
#include <bit>
#include <initializer_list>

namespace velkaro::puzzles {

namespace {

// Applies one solving technique at a time to a CandidateGrid: applyTechnique finds the technique's
// function in the Moves table and calls it once. The functions defined here scan units, cells or
// digits in a fixed order, stop at the first find that changes the grid and return true; a subset,
// wing or fish that would remove nothing is passed over. Sets are bit masks: bit i is position i
// of a unit, which Units turns into a cell, and bit d is digit d. The grid is the only state they
// share.
constexpr int RowUnit = 0;
// Each constant is the first unit of its kind and also the end of the kind before it, so the
// half-open range RowUnit to BoxUnit covers rows and columns together.
constexpr int ColumnUnit = BoardSize;
constexpr int BoxUnit = 2 * BoardSize;
constexpr unsigned AllPlaces = 0x1ff; // the nine positions of a unit

// Expects a mask with exactly one bit set: 0x20 gives 5. With more bits it would return the lowest
// digit.
int digitOf(unsigned bit) {
    return std::countr_zero(bit);
}

// Placed cells are skipped, so repeated calls move on to new cells instead of reporting the same
// one again.
bool nakedSingle(CandidateGrid& grid) {
    for (int cell = 0; cell < CellCount; ++cell) {
        if (!grid.isPlaced(cell) && std::popcount(grid.candidates(cell)) == 1) {
            grid.place(cell, digitOf(grid.candidates(cell)));
            return true;
        }
    }
    return false;
}

// Searches the units from firstUnit up to but not including lastUnit for a digit with a single
// place left.
bool hiddenSingle(CandidateGrid& grid, int firstUnit, int lastUnit) {
    for (int unit = firstUnit; unit < lastUnit; ++unit) {
        for (int digit = 1; digit <= BoardSize; ++digit) {
            const unsigned places = grid.placesInUnit(unit, digit);
            // One remaining place is a find only while the digit is still to be placed in this
            // unit; otherwise the call would report progress without making any.
            if (std::popcount(places) == 1 && !grid.isPlacedInUnit(unit, digit)) {
                grid.place(Units[unit][std::countr_zero(places)], digit);
                return true;
            }
        }
    }
    return false;
}

// Removes the digits from every open cell of the unit outside the given positions.
bool eliminateOutside(CandidateGrid& grid, int unit, unsigned keptPlaces, unsigned digits) {
    bool changed = false;
    for (int i = 0; i < BoardSize; ++i) {
        const int cell = Units[unit][i];
        if ((keptPlaces & (1u << i)) == 0 && !grid.isPlaced(cell)) {
            // The |= evaluates its right side even when changed is already true, so the loop
            // treats all the cells and not just the first that changes.
            changed |= grid.eliminate(cell, digits);
        }
    }
    return changed;
}

// Size cells of a unit that hold only size digits between them: no other cell of the unit
// can take those digits.
bool nakedSubset(CandidateGrid& grid, int size) {
    for (int unit = 0; unit < UnitCount; ++unit) {
        unsigned open = 0;
        for (int i = 0; i < BoardSize; ++i) {
            const int cell = Units[unit][i];
            const int count = std::popcount(grid.candidates(cell));
            // Cells with one candidate are left to nakedSingle, and a cell with more than size
            // candidates cannot be part of the subset.
            if (!grid.isPlaced(cell) && count >= 2 && count <= size) {
                open |= 1u << i;
            }
        }
        // Runs through all 512 position masks and keeps those with size bits, all of them on open
        // cells.
        for (unsigned chosen = 0; chosen <= AllPlaces; ++chosen) {
            if (std::popcount(chosen) != size || (chosen & ~open) != 0) {
                continue;
            }
            unsigned digits = 0;
            for (int i = 0; i < BoardSize; ++i) {
                if ((chosen & (1u << i)) != 0) {
                    digits |= grid.candidates(Units[unit][i]);
                }
            }
            // For size 3, cells {1,2}, {2,3} and {1,3} unite to {1,2,3}: three digits for three
            // cells, so the rest of the unit loses 1, 2 and 3. The elimination runs only when the
            // counts match, and if it removes nothing the search goes on with the next mask.
            if (std::popcount(digits) == size && eliminateOutside(grid, unit, chosen, digits)) {
                return true;
            }
        }
    }
    return false;
}

// Size digits of a unit that can only go into size cells between them: those cells can
// take no other digit.
bool hiddenSubset(CandidateGrid& grid, int size) {
    // Mirrors nakedSubset with the roles exchanged: it chooses digits and unites their places,
    // where nakedSubset chooses cells and unites their digits.
    for (int unit = 0; unit < UnitCount; ++unit) {
        std::array<unsigned, BoardSize + 1> placesOf{};
        unsigned open = 0;
        for (int digit = 1; digit <= BoardSize; ++digit) {
            placesOf[digit] = grid.placesInUnit(unit, digit);
            const int count = std::popcount(placesOf[digit]);
            if (!grid.isPlacedInUnit(unit, digit) && count >= 2 && count <= size) {
                open |= CandidateGrid::bitOf(digit);
            }
        }
        // Bit 0 stands for no digit, so stepping by two keeps it clear and halves the masks to
        // try.
        for (unsigned digits = 0; digits <= CandidateGrid::AllDigits; digits += 2) {
            if (std::popcount(digits) != size || (digits & ~open) != 0) {
                continue;
            }
            unsigned places = 0;
            for (int digit = 1; digit <= BoardSize; ++digit) {
                if ((digits & CandidateGrid::bitOf(digit)) != 0) {
                    places |= placesOf[digit];
                }
            }
            // More places than digits would leave room for other digits in those cells, so nothing
            // could be concluded.
            if (std::popcount(places) != size) {
                continue;
            }
            bool changed = false;
            for (int i = 0; i < BoardSize; ++i) {
                if ((places & (1u << i)) != 0) {
                    // Here the chosen cells themselves lose candidates. If 4 and 7 both have only
                    // positions 2 and 5, places is 0x24 and those two cells lose everything except
                    // 4 and 7.
                    changed |= grid.eliminate(Units[unit][i], ~digits & CandidateGrid::AllDigits);
                }
            }
            if (changed) {
                return true;
            }
        }
    }
    return false;
}

// The cells of one unit that also lie in another.
unsigned sharedPlaces(int unit, int other) {
    unsigned places = 0;
    for (int i = 0; i < BoardSize; ++i) {
        for (const int cell : Units[other]) {
            if (Units[unit][i] == cell) {
                places |= 1u << i;
            }
        }
    }
    return places;
}

// Where a digit's places in one unit all lie in a second unit, the digit belongs to their
// intersection, and the rest of the second unit loses it.
bool intersection(CandidateGrid& grid, int firstUnit, int lastUnit, int firstOther, int lastOther) {
    for (int unit = firstUnit; unit < lastUnit; ++unit) {
        for (int digit = 1; digit <= BoardSize; ++digit) {
            const unsigned places = grid.placesInUnit(unit, digit);
            // An empty set would pass the test below for a unit that shares cells with this one,
            // and the digit would be removed there without any reason.
            if (places == 0) {
                continue;
            }
            for (int other = firstOther; other < lastOther; ++other) {
                const unsigned shared = sharedPlaces(unit, other);
                if (shared == 0 || (places & ~shared) != 0) {
                    continue;
                }
                // The arguments are swapped because eliminateOutside needs the shared cells as
                // positions of the unit it works on, here other.
                if (eliminateOutside(grid, other, sharedPlaces(other, unit),
                                     CandidateGrid::bitOf(digit))) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The digit is confined within a box, and the row or column that holds its places there loses it
// outside the box.
bool pointing(CandidateGrid& grid) {
    return intersection(grid, BoxUnit, UnitCount, RowUnit, BoxUnit);
}

// The reverse of pointing: the digit is confined within a row or column, and the box loses it
// elsewhere.
bool boxLineReduction(CandidateGrid& grid) {
    return intersection(grid, RowUnit, BoxUnit, BoxUnit, UnitCount);
}

// Size rows in which a digit's places lie in size columns between them: the digit goes
// into those columns only in these rows. The same with rows and columns swapped.
bool fish(CandidateGrid& grid, int size) {
    // Runs the whole search with rows as the base first, and with columns only if the rows gave
    // nothing.
    for (const int baseUnits : {RowUnit, ColumnUnit}) {
        const int coverUnits = baseUnits == RowUnit ? ColumnUnit : RowUnit;
        for (int digit = 1; digit <= BoardSize; ++digit) {
            std::array<unsigned, BoardSize> placesOf{};
            unsigned open = 0;
            for (int line = 0; line < BoardSize; ++line) {
                // Position i of a row is column i, and position i of a column is row i. The places
                // found in a base line can therefore be read directly as a mask of cover lines.
                placesOf[line] = grid.placesInUnit(baseUnits + line, digit);
                const int count = std::popcount(placesOf[line]);
                if (count >= 2 && count <= size) {
                    open |= 1u << line;
                }
            }
            for (unsigned lines = 0; lines <= AllPlaces; ++lines) {
                if (std::popcount(lines) != size || (lines & ~open) != 0) {
                    continue;
                }
                unsigned covers = 0;
                for (int line = 0; line < BoardSize; ++line) {
                    if ((lines & (1u << line)) != 0) {
                        covers |= placesOf[line];
                    }
                }
                // The digit must take a different cover line in each base line, so the covers are
                // used up only when there are exactly as many of them as base lines.
                if (std::popcount(covers) != size) {
                    continue;
                }
                bool changed = false;
                for (int cover = 0; cover < BoardSize; ++cover) {
                    if ((covers & (1u << cover)) != 0) {
                        changed |= eliminateOutside(grid, coverUnits + cover, lines,
                                                    CandidateGrid::bitOf(digit));
                    }
                }
                if (changed) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Removes the digit from every open cell that sees all the given cells.
bool eliminateSeenByAll(CandidateGrid& grid, std::initializer_list<int> cells, unsigned digit) {
    bool changed = false;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (grid.isPlaced(cell)) {
            continue;
        }
        bool seesAll = true;
        for (const int other : cells) {
            seesAll = seesAll && sees(cell, other);
        }
        if (seesAll) {
            changed |= grid.eliminate(cell, digit);
        }
    }
    return changed;
}

bool isOpenWithCount(const CandidateGrid& grid, int cell, int count) {
    return !grid.isPlaced(cell) && std::popcount(grid.candidates(cell)) == count;
}

// A pivot {x,y} that sees pincers {x,z} and {y,z}: whichever digit the pivot takes, one
// pincer is z, so a cell seeing both pincers is not z.
bool xyWing(CandidateGrid& grid) {
    for (int pivot = 0; pivot < CellCount; ++pivot) {
        if (!isOpenWithCount(grid, pivot, 2)) {
            continue;
        }
        const unsigned pivotDigits = grid.candidates(pivot);
        for (const int first : PeersOf[pivot]) {
            const unsigned firstDigits = grid.candidates(first);
            // Exactly one digit must be shared with the pivot: with none the pivot could not force
            // the pincer, and with two there would be no z.
            if (!isOpenWithCount(grid, first, 2) || std::popcount(firstDigits & pivotDigits) != 1) {
                continue;
            }
            // With pivot {1,2} and first {1,3}, z is {3} and the second pincer must be exactly
            // {2,3}.
            const unsigned z = firstDigits & ~pivotDigits;
            const unsigned secondDigits = (pivotDigits & ~firstDigits) | z;
            for (const int second : PeersOf[pivot]) {
                if (second != first && isOpenWithCount(grid, second, 2) &&
                    grid.candidates(second) == secondDigits &&
                    eliminateSeenByAll(grid, {first, second}, z)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// A pivot {x,y,z} that sees pincers {x,z} and {y,z}: z is in one of the three, so a cell
// seeing all three is not z.
bool xyzWing(CandidateGrid& grid) {
    for (int pivot = 0; pivot < CellCount; ++pivot) {
        if (!isOpenWithCount(grid, pivot, 3)) {
            continue;
        }
        const unsigned pivotDigits = grid.candidates(pivot);
        for (const int first : PeersOf[pivot]) {
            const unsigned firstDigits = grid.candidates(first);
            if (!isOpenWithCount(grid, first, 2) || (firstDigits & ~pivotDigits) != 0) {
                continue;
            }
            for (const int second : PeersOf[pivot]) {
                const unsigned secondDigits = grid.candidates(second);
                // Two different pairs out of the pivot's three digits overlap in exactly one
                // digit, so the intersection passed on below is z: {1,3} and {2,3} give {3}.
                if (second == first || !isOpenWithCount(grid, second, 2) ||
                    (secondDigits & ~pivotDigits) != 0 ||
                    (firstDigits | secondDigits) != pivotDigits) {
                    continue;
                }
                // The pivot is in the list because, unlike in xyWing, it may itself turn out to be
                // z.
                if (eliminateSeenByAll(grid, {pivot, first, second}, firstDigits & secondDigits)) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool hiddenSingleInBox(CandidateGrid& grid) {
    return hiddenSingle(grid, BoxUnit, UnitCount);
}

bool hiddenSingleInLine(CandidateGrid& grid) {
    return hiddenSingle(grid, RowUnit, BoxUnit);
}

// Fixing the size as a template argument gives the function the plain signature that the Moves
// table stores; the same holds for the two templates below.
template <int Size> bool nakedSubsetOf(CandidateGrid& grid) {
    return nakedSubset(grid, Size);
}

template <int Size> bool hiddenSubsetOf(CandidateGrid& grid) {
    return hiddenSubset(grid, Size);
}

template <int Size> bool fishOf(CandidateGrid& grid) {
    return fish(grid, Size);
}

// The technique is kept only for the compile-time check of the order; the lookup itself goes by
// position.
struct TechniqueMove {
    Technique technique;
    bool (*apply)(CandidateGrid&);
};

// In the order of the rules, one for each.
constexpr std::array<TechniqueMove, TechniqueRules.size()> Moves = {{
    {Technique::HiddenSingleInBox, hiddenSingleInBox},
    {Technique::HiddenSingleInLine, hiddenSingleInLine},
    {Technique::NakedSingle, nakedSingle},
    {Technique::Pointing, pointing},
    {Technique::BoxLineReduction, boxLineReduction},
    {Technique::NakedPair, nakedSubsetOf<2>},
    {Technique::XWing, fishOf<2>},
    {Technique::HiddenPair, hiddenSubsetOf<2>},
    {Technique::NakedTriple, nakedSubsetOf<3>},
    {Technique::Swordfish, fishOf<3>},
    {Technique::HiddenTriple, hiddenSubsetOf<3>},
    {Technique::XYWing, xyWing},
    {Technique::XYZWing, xyzWing},
    {Technique::NakedQuad, nakedSubsetOf<4>},
    {Technique::Jellyfish, fishOf<4>},
    {Technique::HiddenQuad, hiddenSubsetOf<4>},
    {Technique::XChain, xChain},
    {Technique::ForcingChain, forcingChain},
    {Technique::ContradictionChain, contradictionChains},
    {Technique::DynamicForcingChain, dynamicForcingChain},
    {Technique::Trial, trial},
}};

// applyTechnique indexes Moves by position, so a row out of order would run the wrong technique
// under another's name. Comparing each row with its rule turns such a slip into a build error.
constexpr bool movesFollowTheRules() {
    for (std::size_t i = 0; i < Moves.size(); ++i) {
        if (Moves[i].technique != TechniqueRules[i].technique) {
            return false;
        }
    }
    return true;
}
static_assert(movesFollowTheRules());

} // namespace

bool applyTechnique(Technique technique, CandidateGrid& grid) {
    return Moves[indexOf(technique)].apply(grid);
}

} // namespace velkaro::puzzles
