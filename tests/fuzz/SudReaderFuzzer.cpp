// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Any bytes at all, as a .sud file: the reader must not crash, must read them as the rules
// say whatever way the bytes arrive, and what it makes of them must survive a save and a
// load unchanged.

#include "board/SudReader.h"
#include "board/SudWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace velkaro;

namespace {

[[noreturn]] void broken(const char* property) {
    // abort() makes libFuzzer keep the input as a crash case.
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

Position readInOnePiece(std::string_view file) {
    SudReader reader;
    const bool wantsMore = reader.feed(file);
    if (wantsMore != reader.wantsMore()) {
        broken("feed tells the same as wantsMore");
    }
    return reader.position();
}

// The file arrives in pieces whose sizes the bytes themselves choose, the way reads of a
// pipe or a slow disk cut a file anywhere: between CR and LF, inside a run of stars.
Position readInPieces(std::string_view file) {
    SudReader reader;
    std::size_t offset = 0;
    bool stopped = false;
    while (offset < file.size()) {
        const auto steer = static_cast<unsigned char>(file[offset]);
        const std::size_t piece = steer % 7 == 0 ? 1 + steer : 1 + steer % 5;
        const std::string_view bytes = file.substr(offset, piece);
        if (steer % 11 == 0) {
            reader.feed({});
        }
        const bool more = reader.feed(bytes);
        if (stopped && more) {
            broken("a reader that had enough asks for more again");
        }
        stopped = !more;
        offset += bytes.size();
    }
    return reader.position();
}

// The reading rules applied the plain way, line by line, to hold the streaming reader and
// its shortcuts against: slow, but easy to check by eye.
Position readByTheRules(std::string_view file) {
    std::size_t at = 0;
    const auto nextLine = [&] {
        std::string line;
        bool cut = false;
        for (; at < file.size() && file[at] != '\n'; ++at) {
            // A carriage return never belongs to a line: before a line feed it is part of
            // the line end, anywhere else it is dropped.
            if (file[at] == '\r') {
                continue;
            }
            cut = cut || file[at] == '\x1a';
            if (!cut) {
                line += file[at];
            }
        }
        ++at;
        return line;
    };
    nextLine();
    const std::string boardLine = nextLine();
    Position position;
    int k = 0;
    for (std::size_t i = 0; i < boardLine.size() && k < CellCount; ++i) {
        const char code = boardLine[i];
        const int index = k;
        if (code == '*') {
            position.given[index] = 1;
            continue;
        }
        if (code >= '1' && code <= '9') {
            position.texts[index] = std::string(1, code);
        }
        ++k;
    }
    return position;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const Position position = readInOnePiece(file);
    if (readByTheRules(file) != position) {
        broken("the reader follows the reading rules");
    }
    if (readInPieces(file) != position) {
        broken("the position does not depend on how the file is cut");
    }
    // The file's own first bytes serve as the folder it is saved to, so that paths with
    // any bytes in them are saved too.
    const std::string savedPath = "/" + std::string(file.substr(0, file.size() % 300));
    const std::string saved = formatSudFile(savedPath, position);
    if (readInOnePiece(saved) != position) {
        broken("a saved position reads back the same");
    }
    if (readInPieces(saved) != position) {
        broken("a saved position reads back the same in pieces");
    }
    return 0;
}
