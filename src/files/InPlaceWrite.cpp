// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/InPlaceWrite.h"

#include <algorithm>
#include <string>

namespace velkaro {

namespace {

// The start of the file that the new content covers, and the file's length.
struct CoveredBytes {
    std::string bytes;
    std::uint64_t length = 0;
};

CoveredBytes readCovered(InPlaceFile& file, std::size_t count) {
    CoveredBytes old;
    old.length = file.size();
    old.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(count, old.length)));
    std::size_t have = 0;
    while (have < old.bytes.size()) {
        const std::size_t got = file.readAt(std::span(old.bytes).subspan(have), have);
        if (got == 0) {
            break; // shorter now than when it was measured
        }
        have += got;
    }
    old.bytes.resize(have);
    return old;
}

void writeAll(InPlaceFile& file, std::string_view bytes) {
    std::uint64_t offset = 0;
    while (!bytes.empty()) {
        const std::size_t written = file.writeAt(bytes, offset);
        bytes.remove_prefix(written);
        offset += written;
    }
}

// For the steps after the one that failed, or after the save has succeeded: what they could
// not do is not reported.
template <class Step> bool attempt(Step&& step) noexcept {
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}

// After a failed write: the old bytes go back over the new ones, and a file that the new
// content made longer gets its old length back.
void putBack(InPlaceFile& file, const CoveredBytes& old, std::size_t written) noexcept {
    attempt([&] { writeAll(file, old.bytes); });
    if (old.length < written) {
        attempt([&] { file.cut(old.length); });
    }
    attempt([&] { file.flush(); });
}

} // namespace

void writeInPlace(InPlaceFile& file, std::string_view content) {
    const CoveredBytes old = readCovered(file, content.size());
    try {
        writeAll(file, content);
        file.flush();
    } catch (...) {
        putBack(file, old, content.size());
        throw;
    }
    // The new game is on the disk now. The reader never looks past its second line, so a
    // cut that fails leaves the new game all the same, and the save has succeeded.
    if (old.length > content.size() && attempt([&] { file.cut(content.size()); })) {
        attempt([&] { file.flush(); });
    }
}

} // namespace velkaro
