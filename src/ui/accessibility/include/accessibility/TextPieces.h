// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QString>
#include <vector>

namespace velkaro {

// A short text cut into the pieces that assistive technology asks for by offset: its
// characters, words, sentences or lines, or the whole. Qt's own answers to these questions
// never return at the end of a text; these take time bounded by the text's length, whatever
// the offset and the boundary asked for.
class TextPieces {
public:
    TextPieces(QString text, QAccessible::TextBoundaryType boundary);

    // The piece at, just before or just after an offset, with its start and end; where there
    // is none (an offset off the text among them) an empty text, and -1 for both. An offset of
    // -1 stands for the end of the text, and the word, sentence or line at the end is the last
    // one, the one that a caret there has just ended.
    QString at(int offset, int* start, int* end) const;
    QString before(int offset, int* start, int* end) const;
    QString after(int offset, int* start, int* end) const;

private:
    struct Piece {
        int start;
        int end;
    };
    static std::vector<Piece> cut(const QString& text, QAccessible::TextBoundaryType boundary);
    // The piece that holds the offset, one past the last for a character at the end, or -1
    // off the text.
    int indexAt(int offset) const;
    QString give(int index, int* start, int* end) const;

    QString text;
    bool characters;
    std::vector<Piece> pieces;
};

} // namespace velkaro
