#include "board/SudReader.h"

namespace velkaro {

namespace {
constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
// A Ctrl-Z was the end-of-file mark of old text files; it cuts its line short.
constexpr char CtrlZ = '\x1a';
constexpr char GivenMark = '*';
} // namespace

bool SudReader::feed(std::string_view bytes) {
    for (const char byte : bytes) {
        if (phase == Phase::Done) {
            break;
        }
        take(byte);
    }
    return wantsMore();
}

void SudReader::take(char byte) {
    if (pendingCarriageReturn) {
        pendingCarriageReturn = false;
        if (byte == LineFeed) {
            endLine();
            return;
        }
        // A carriage return without a line feed after it is dropped; the byte counts as usual.
    }
    if (byte == CarriageReturn) {
        pendingCarriageReturn = true;
    } else if (byte == LineFeed) {
        endLine();
    } else if (skippingRestOfLine) {
        // the rest of a line cut by Ctrl-Z is not read
    } else if (byte == CtrlZ) {
        skippingRestOfLine = true;
    } else if (phase == Phase::BoardLine) {
        takeCellCode(byte);
    }
}

void SudReader::endLine() {
    skippingRestOfLine = false;
    phase = phase == Phase::Header ? Phase::BoardLine : Phase::Done;
}

void SudReader::takeCellCode(char code) {
    const int col = cell % BoardSize;
    const int row = cell / BoardSize;
    const int index = cellIndex(col, row);
    if (code == GivenMark) {
        result.given[index] = 1;
        return;
    }
    if (code >= '1' && code <= '9') {
        result.texts[index] = std::string(1, code);
    }
    if (++cell == CellCount) {
        phase = Phase::Done;
    }
}

} // namespace velkaro
