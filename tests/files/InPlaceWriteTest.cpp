// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The in-place write over a file whose every call can be made to fail: what a reader sees
// afterwards, what a power cut would leave, and what the player is told.

#include "files/InPlaceWrite.h"

#include "files/FileError.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace velkaro;

namespace {

// What can go wrong, and how the system hands out its bytes.
struct Faults {
    std::optional<std::size_t> roomLeft{}; // the writes fail once this many bytes went in
    bool flushFails = false;               // the first flush fails
    bool cutFails = false;
    bool stayBroken = false; // after its first failure, every write and flush fails too
    std::size_t chunk = 0;   // the most that one read or write moves; 0 for all
    std::size_t shrinks = 0; // the file loses its end, down to this length, once measured
};

// A file in memory: what readers see, and what is on the disk, as of the last flush.
class FakeFile final : public InPlaceFile {
public:
    FakeFile(std::string bytes, Faults faults)
        : seen(std::move(bytes))
        , onDisk(seen)
        , faults(faults) {}

    std::uint64_t size() override {
        const std::uint64_t measured = seen.size();
        if (faults.shrinks > 0) {
            seen.resize(faults.shrinks);
        }
        return measured;
    }

    std::size_t readAt(std::span<char> buffer, std::uint64_t offset) override {
        const std::size_t from = std::min<std::size_t>(offset, seen.size());
        const std::size_t count = std::min(limited(buffer.size()), seen.size() - from);
        std::copy_n(seen.begin() + static_cast<std::ptrdiff_t>(from), count, buffer.begin());
        furthestRead = std::max(furthestRead, from + count);
        return count;
    }

    std::size_t writeAt(std::string_view bytes, std::uint64_t offset) override {
        std::size_t count = limited(bytes.size());
        if (broken || (faults.roomLeft && *faults.roomLeft == 0)) {
            failure();
        }
        if (faults.roomLeft) {
            count = std::min(count, *faults.roomLeft);
            *faults.roomLeft -= count;
        }
        if (seen.size() < offset + count) {
            seen.resize(offset + count);
        }
        seen.replace(offset, count, bytes.substr(0, count));
        return count;
    }

    void flush() override {
        if (broken || std::exchange(faults.flushFails, false)) {
            failure();
        }
        onDisk = seen;
    }

    void cut(std::uint64_t length) override {
        if (faults.cutFails) {
            throw FileError(FileError::AccessDenied);
        }
        seen.resize(length);
    }

    std::string seen;
    std::string onDisk;
    std::size_t furthestRead = 0;

private:
    std::size_t limited(std::size_t count) const {
        return faults.chunk == 0 ? count : std::min(count, faults.chunk);
    }

    // The first failure is a full disk; a later one reads otherwise, so that the player's
    // message shows which failure reached them.
    [[noreturn]] void failure() {
        const bool first = !broken;
        faults.roomLeft.reset();
        broken = faults.stayBroken;
        throw FileError(first ? FileError::DiskFull : FileError::SharingViolation);
    }

    Faults faults;
    bool broken = false;
};

std::string failureOf(FakeFile& file, std::string_view content) {
    try {
        writeInPlace(file, content);
    } catch (const FileError& error) {
        return error.what();
    }
    return "";
}

const std::string NewGame = "the new game, in its two lines";
const std::string ShortOld = "an old one";
const std::string LongOld = "an old game, much longer than the new one, with notes after it";

TEST(InPlaceWrite, WhatIsLeftAfterEachFailure) {
    const struct {
        const char* name;
        std::string old;
        Faults faults;
        const char* failure;
        std::string left; // both seen and on the disk
    } cases[] = {
        {"a longer new game", ShortOld, {}, "", NewGame},
        {"a shorter new game", LongOld, {}, "", NewGame},
        {"an empty old file", "", {}, "", NewGame},
        {"a byte a call", LongOld, {.chunk = 1}, "", NewGame},
        {"a cut that fails", LongOld, {.cutFails = true}, "", NewGame + LongOld.substr(30)},
        {"no room, shorter old", ShortOld, {.roomLeft = 0}, "Disk full", ShortOld},
        {"room for some, shorter old", ShortOld, {.roomLeft = 4}, "Disk full", ShortOld},
        {"room past the old end", ShortOld, {.roomLeft = 20}, "Disk full", ShortOld},
        {"room for some, longer old", LongOld, {.roomLeft = 20}, "Disk full", LongOld},
        {"some room, a byte a call", LongOld, {.roomLeft = 7, .chunk = 1}, "Disk full", LongOld},
        {"the flush fails, shorter old", ShortOld, {.flushFails = true}, "Disk full", ShortOld},
        {"the flush fails, longer old", LongOld, {.flushFails = true}, "Disk full", LongOld},
        {"the flush fails, empty old", "", {.flushFails = true}, "Disk full", ""},
        {"the flush fails, no cut back",
         ShortOld,
         {.flushFails = true, .cutFails = true},
         "Disk full",
         ShortOld + NewGame.substr(ShortOld.size())},
        {"the old file shrank meanwhile",
         LongOld,
         {.roomLeft = 3, .shrinks = 5},
         "Disk full",
         LongOld.substr(0, 5)},
    };
    ASSERT_EQ(NewGame.size(), 30U);
    for (const auto& c : cases) {
        FakeFile file(c.old, c.faults);
        EXPECT_EQ(failureOf(file, NewGame), c.failure) << c.name;
        EXPECT_EQ(file.seen, c.left) << c.name;
        EXPECT_EQ(file.onDisk, c.left) << c.name;
        // The old bytes are kept in memory: no more of them are read than the new game covers.
        EXPECT_LE(file.furthestRead, NewGame.size()) << c.name;
    }
}

// When the disk stays broken, the put-back cannot reach it either: readers see the old
// bytes, the disk keeps them (nothing new was flushed), and the player reads the first
// failure, not a later one.
TEST(InPlaceWrite, ADiskThatStaysBrokenReportsItsFirstFailure) {
    for (const Faults faults : {Faults{.roomLeft = 4, .stayBroken = true},
                                Faults{.flushFails = true, .stayBroken = true}}) {
        FakeFile file(LongOld, faults);
        EXPECT_EQ(failureOf(file, NewGame), "Disk full");
        EXPECT_EQ(file.onDisk, LongOld);
    }
}

} // namespace
