// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "accessibility/TextPieces.h"

#include <QTextBoundaryFinder>
#include <utility>

namespace velkaro {

namespace {
// The places where the pieces meet, the text's start and end among them.
std::vector<int> boundariesOf(const QString& text, QTextBoundaryFinder::BoundaryType type) {
    // Both ends are added by hand and the loop takes only places strictly between them, so neither
    // appears twice and no piece is empty for a text that has characters.
    std::vector<int> places{0};
    QTextBoundaryFinder finder(type, text);
    constexpr QTextBoundaryFinder::BoundaryReasons edges =
        QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    // Each step moves forward, so the loop ends within the text's length.
    for (int at = int(finder.toNextBoundary()); at > 0 && at < text.size();
         at = int(finder.toNextBoundary())) {
        // Each grapheme boundary counts, but for words and sentences only the places where an item
        // starts or ends. "one two" is cut at 3 and 4, which makes the space a piece of its own.
        if (type == QTextBoundaryFinder::Grapheme || (finder.boundaryReasons() & edges) != 0) {
            places.push_back(at);
        }
    }
    places.push_back(int(text.size()));
    return places;
}

std::vector<int> lineStartsOf(const QString& text) {
    std::vector<int> places{0};
    // A line keeps its line feed, and one at the very end opens no further line: "a\nb\n" gives 0,
    // 2 and 4, which is two lines.
    for (qsizetype at = text.indexOf(QChar::LineFeed); at >= 0 && at + 1 < text.size();
         at = text.indexOf(QChar::LineFeed, at + 1)) {
        places.push_back(int(at + 1));
    }
    places.push_back(int(text.size()));
    return places;
}
} // namespace

TextPieces::TextPieces(QString text, QAccessible::TextBoundaryType boundary)
    : text(std::move(text))
    , characters(boundary == QAccessible::CharBoundary)
    , pieces(cut(this->text, boundary)) {}

std::vector<TextPieces::Piece> TextPieces::cut(const QString& text,
                                               QAccessible::TextBoundaryType boundary) {
    if (text.isEmpty()) {
        return {};
    }
    std::vector<int> places;
    switch (boundary) {
    case QAccessible::CharBoundary:
        places = boundariesOf(text, QTextBoundaryFinder::Grapheme);
        break;
    case QAccessible::WordBoundary:
        places = boundariesOf(text, QTextBoundaryFinder::Word);
        break;
    case QAccessible::SentenceBoundary:
        places = boundariesOf(text, QTextBoundaryFinder::Sentence);
        break;
    case QAccessible::LineBoundary:
    // The text carries no layout, so lines and paragraphs both end at line feeds.
    case QAccessible::ParagraphBoundary:
        places = lineStartsOf(text);
        break;
    default: // no boundary, or one that a later Qt may add: the whole text
        places = {0, int(text.size())};
        break;
    }
    std::vector<Piece> cutUp;
    // Neighbouring places become half-open pieces: 0, 3, 4 and 7 give 0 to 3, 3 to 4 and 4 to 7.
    for (std::size_t next = 1; next < places.size(); ++next) {
        cutUp.push_back({places[next - 1], places[next]});
    }
    return cutUp;
}

int TextPieces::indexAt(int offset) const {
    const int length = int(text.size());
    // An offset of -1 stands for the end of the text.
    if (offset == -1) {
        offset = length;
    }
    if (pieces.empty() || offset < 0 || offset > length) {
        return -1;
    }
    if (offset == length) {
        // At the end of "12" there is no character, so the index is 2, one past the last: at()
        // gives nothing and before() gives "2". For other boundaries the end belongs to the last
        // piece, so at() by word gives "12".
        return characters ? int(pieces.size()) : int(pieces.size()) - 1;
    }
    int index = 0;
    // The offset is below the length here and the last piece ends at the length, so the loop stops
    // in time.
    while (pieces[std::size_t(index)].end <= offset) {
        ++index;
    }
    return index;
}

QString TextPieces::give(int index, int* start, int* end) const {
    // Neighbours of the first and last piece arrive here as -1 or one past the end, and are
    // answered with an empty text and offsets of -1.
    if (index < 0 || index >= int(pieces.size())) {
        *start = -1;
        *end = -1;
        return {};
    }
    const Piece& piece = pieces[std::size_t(index)];
    *start = piece.start;
    *end = piece.end;
    return text.mid(piece.start, piece.end - piece.start);
}

QString TextPieces::at(int offset, int* start, int* end) const {
    return give(indexAt(offset), start, end);
}

QString TextPieces::before(int offset, int* start, int* end) const {
    const int index = indexAt(offset);
    return give(index < 0 ? -1 : index - 1, start, end);
}

QString TextPieces::after(int offset, int* start, int* end) const {
    const int index = indexAt(offset);
    // A failed lookup stays -1; adding 1 to it would wrongly give the first piece.
    return give(index < 0 ? -1 : index + 1, start, end);
}

} // namespace velkaro
