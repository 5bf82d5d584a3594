// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "support/GameFixture.h"
#include "widgets/CellEditor.h"

#include <QClipboard>
#include <array>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

using namespace velkaro;
using namespace velkaro::testing;

namespace {

// A key of the keyboard: its Qt key, the text it gives alone and with Shift on a US layout,
// and whether the numeric keypad has it too.
struct Key {
    Qt::Key key;
    std::string text;
    std::string shifted;
    // Lets randomKeyEvent add the keypad modifier to this key; a key without the flag never gets
    // that modifier.
    bool onKeypad = false;
};

// The keys that randomKeyEvent draws from, with equal odds for each entry. The 61 entries of the
// table, 26 letters and 24 function keys make 111, so a digit key comes up in 10 of 111 draws.
// More entries without digits thin these out and lower the fills that the test counts at its end.
std::vector<Key> keyboard() {
    std::vector<Key> keys = {
        // digits, the deletion keys among them
        {Qt::Key_0, "0", ")", true},
        {Qt::Key_1, "1", "!", true},
        {Qt::Key_2, "2", "@", true},
        {Qt::Key_3, "3", "#", true},
        {Qt::Key_4, "4", "$", true},
        {Qt::Key_5, "5", "%", true},
        {Qt::Key_6, "6", "^", true},
        {Qt::Key_7, "7", "&", true},
        {Qt::Key_8, "8", "*", true},
        {Qt::Key_9, "9", "(", true},
        {Qt::Key_Space, " ", " ", false},
        {Qt::Key_Backspace, "\b", "\b", false},
        {Qt::Key_Delete, "\x7f", "\x7f", true},
        {Qt::Key_Period, ".", ">", true},
        // punctuation and the keypad's operators
        {Qt::Key_Comma, ",", "<", true},
        {Qt::Key_Slash, "/", "?", true},
        {Qt::Key_Minus, "-", "_", true},
        {Qt::Key_Equal, "=", "+", false},
        {Qt::Key_Plus, "+", "+", true},
        {Qt::Key_Asterisk, "*", "*", true},
        {Qt::Key_Semicolon, ";", ":", false},
        {Qt::Key_Apostrophe, "'", "\"", false},
        {Qt::Key_QuoteLeft, "`", "~", false},
        {Qt::Key_BracketLeft, "[", "{", false},
        {Qt::Key_BracketRight, "]", "}", false},
        {Qt::Key_Backslash, "\\", "|", false},
        // characters of other layouts
        {Qt::Key_twosuperior, "\xc2\xb2", "\xc2\xb3", false},
        {Qt::Key_Adiaeresis, "\xc3\xa4", "\xc3\x84", false},
        {Qt::Key_section, "\xc2\xa7", "\xc2\xb0", false},
        // moving and editing
        {Qt::Key_Left, "", "", true},
        {Qt::Key_Right, "", "", true},
        {Qt::Key_Up, "", "", true},
        {Qt::Key_Down, "", "", true},
        {Qt::Key_Home, "", "", true},
        {Qt::Key_End, "", "", true},
        {Qt::Key_PageUp, "", "", true},
        {Qt::Key_PageDown, "", "", true},
        {Qt::Key_Insert, "", "", true},
        {Qt::Key_Clear, "", "", true},
        {Qt::Key_Return, "\r", "\r", false},
        {Qt::Key_Enter, "\r", "\r", true},
        {Qt::Key_Escape, "\x1b", "\x1b", false},
        {Qt::Key_Tab, "\t", "", false},
        {Qt::Key_Backtab, "", "", false},
        // modifiers, locks and the rest
        {Qt::Key_Shift, "", "", false},
        {Qt::Key_Control, "", "", false},
        {Qt::Key_Alt, "", "", false},
        {Qt::Key_AltGr, "", "", false},
        {Qt::Key_Meta, "", "", false},
        {Qt::Key_Super_L, "", "", false},
        {Qt::Key_Menu, "", "", false},
        {Qt::Key_CapsLock, "", "", false},
        {Qt::Key_NumLock, "", "", false},
        {Qt::Key_ScrollLock, "", "", false},
        {Qt::Key_Pause, "", "", false},
        {Qt::Key_Print, "", "", false},
        {Qt::Key_Help, "", "", false},
        {Qt::Key_VolumeUp, "", "", false},
        {Qt::Key_MediaPlay, "", "", false},
        {Qt::Key_Back, "", "", false},
        {Qt::Key_unknown, "", "", false},
    };
    // Qt numbers Key_A to Key_Z in a row, so one offset serves the key and both texts: i = 2 gives
    // Key_C, "c" and "C".
    for (int i = 0; i < 26; ++i) {
        keys.push_back(
            {Qt::Key(Qt::Key_A + i), std::string(1, char('a' + i)), std::string(1, char('A' + i))});
    }
    // These codes are consecutive too: i = 3 gives Key_F4, one of the two keys that randomKeyEvent
    // drops under certain modifiers.
    for (int i = 0; i < 24; ++i) {
        keys.push_back({Qt::Key(Qt::Key_F1 + i), "", ""});
    }
    return keys;
}

// One input step, for keys and mouse alike. The kind decides which fields count: key and text for
// the key kinds, button and position for the mouse kinds, modifiers for both.
struct Event {
    // The order matters: describe() indexes its names by these values and takes everything up to
    // KeyRelease for a key event. A new kind needs a name at the same place in that table.
    enum Kind { KeyPress, KeyRepeat, KeyRelease, MouseDown, MouseDoubleDown, MouseUp } kind;
    Qt::Key key = Qt::Key_unknown;
    QString text;
    Qt::MouseButton button = Qt::NoButton;
    QPoint at;
    Qt::KeyboardModifiers modifiers;

    std::string describe() const {
        static const char* const kinds[] = {"key down",   "key repeat",        "key up",
                                            "mouse down", "double click down", "mouse up"};
        std::ostringstream out;
        out << kinds[kind];
        if (kind <= KeyRelease) {
            out << " key 0x" << std::hex << int(key) << std::dec << " text \"" << text.toStdString()
                << "\"";
        } else {
            out << " button " << int(button) << " at " << at.x() << "," << at.y();
        }
        out << " modifiers 0x" << std::hex << int(modifiers);
        return out.str();
    }
};

// Without the variable the seed is fixed, so plain runs repeat the same input. The variable is
// read as a decimal number; text that does not start with one gives 0.
unsigned soakSeed() {
    if (const char* given = std::getenv("VELKARO_SOAK_SEED")) {
        return unsigned(std::strtoul(given, nullptr, 10));
    }
    return 20240611u;
}

// Drives the game with random input and checks the whole board after each event. The fixture keeps
// its own record of the board (given, givenText, shown) and compares the game with that record.
class InputSoak : public GameFixture {
protected:
    // Counts key events alone. Mouse events come on top: about one key event in ten is followed by
    // a click.
    static constexpr int KeyEvents = 100000;

    void SetUp() override {
        seed = soakSeed();
        std::cout << "input soak seed " << seed << " (VELKARO_SOAK_SEED replays it)\n";
        RecordProperty("seed", std::to_string(seed));
        // Must come before randomGameLine(), which draws from the same generator. Board and events
        // thus form one stream that the seed replays; adding or removing a draw anywhere changes
        // all that follows it.
        random.seed(seed);
        writeAutosave(randomGameLine());
        startGame();
        // A paste would put three characters into one cell.
        QApplication::clipboard()->setText(QStringLiteral("123"));
        // The record is read back from the started game, not from the generated line, so the first
        // event is compared with what the board really showed.
        for (std::size_t index = 0; index < CellCount; ++index) {
            const Cell cell = cellFromIndex(int(index));
            given[index] = board().isGiven(cell);
            givenText[index] = text(cell);
            shown[index] = text(cell);
        }
    }

    // Givens, a player's digits and empty cells, mixed.
    std::string randomGameLine() {
        // Each cell draws k from 0 to 9: 0 to 2 writes '*' and a digit for a given, 3 to 5 a digit
        // alone for a player's entry, 6 to 9 a '0' for an empty cell. The digits are drawn
        // independently, so a row may hold the same one twice.
        std::string line;
        std::uniform_int_distribution<int> kind(0, 9);
        std::uniform_int_distribution<int> digit(1, 9);
        for (int cell = 0; cell < 81; ++cell) {
            const int k = kind(random);
            if (k < 3) {
                line += '*';
            }
            line += k < 6 ? char('0' + digit(random)) : '0';
        }
        return line;
    }

    bool chance(double p) { return std::bernoulli_distribution(p)(random); }
    // The list must not be empty: size() - 1 would wrap round to the largest index.
    template <class T> const T& pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    }

    Event randomKeyEvent(const std::vector<Key>& keys) {
        // Draws again from the start when a combination is ruled out, so the caller gets an event
        // in every case.
        for (;;) {
            const Key& key = pick(keys);
            Qt::KeyboardModifiers modifiers;
            // The modifiers are drawn without regard to the key or to earlier events, so Shift may
            // be set with no press of the Shift key before it.
            modifiers.setFlag(Qt::ShiftModifier, chance(0.25));
            modifiers.setFlag(Qt::ControlModifier, chance(0.1));
            modifiers.setFlag(Qt::AltModifier, chance(0.1));
            modifiers.setFlag(Qt::MetaModifier, chance(0.03));
            modifiers.setFlag(Qt::KeypadModifier, key.onKeypad && chance(0.3));
            // Alt+F4 closes the window and Shift+F10 opens the menu: both leave the board.
            const bool closes = key.key == Qt::Key_F4 && modifiers.testFlag(Qt::AltModifier);
            const bool opensMenu = key.key == Qt::Key_F10 && modifiers.testFlag(Qt::ShiftModifier);
            if (closes || opensMenu) {
                continue;
            }
            QString text = QString::fromStdString(
                modifiers.testFlag(Qt::ShiftModifier) ? key.shifted : key.text);
            // Ctrl+C gives the character 3 (C is two after A, plus one) and Ctrl+7 no text, though
            // its key is still Key_7. With Alt held as well, the key keeps its ordinary text.
            if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier)) {
                // Ctrl turns a letter into its control character and takes the others' text
                const bool letter = key.key >= Qt::Key_A && key.key <= Qt::Key_Z;
                text = letter ? QString(QChar(char16_t(key.key - Qt::Key_A + 1))) : QString();
            }
            // Of 20 values, 0 to 8 give a press, 9 and 10 a repeat, 11 to 19 a release: 45, 10 and
            // 45 percent. Nothing pairs them, so a release or repeat may come without its press.
            const int kind = std::uniform_int_distribution<int>(0, 19)(random);
            const Event::Kind what = kind < 9    ? Event::KeyPress
                                     : kind < 11 ? Event::KeyRepeat
                                                 : Event::KeyRelease;
            return {what, key.key, text, Qt::NoButton, {}, modifiers};
        }
    }

    Event randomMousePress() {
        // The ranges cover the board's 234 by 234 pixels in window coordinates. The right button
        // is not drawn, because it opens the menu, which ruleBroken() reports as a failure.
        std::uniform_int_distribution<int> x(9, 242);
        std::uniform_int_distribution<int> y(42, 275);
        Qt::KeyboardModifiers modifiers;
        modifiers.setFlag(Qt::ShiftModifier, chance(0.1));
        modifiers.setFlag(Qt::ControlModifier, chance(0.1));
        return {Event::MouseDown,
                Qt::Key_unknown,
                {},
                chance(0.75) ? Qt::LeftButton : Qt::MiddleButton,
                QPoint(x(random), y(random)),
                modifiers};
    }

    void send(const Event& event) {
        switch (event.kind) {
        case Event::KeyPress:
        case Event::KeyRepeat:
        case Event::KeyRelease:
            // A repeat goes out as a press with the auto-repeat flag set. Key and text are passed
            // separately, so the game gets exactly the pair that randomKeyEvent made up.
            QTest::simulateEvent(window(), event.kind != Event::KeyRelease, event.key,
                                 event.modifiers, event.text, event.kind == Event::KeyRepeat);
            break;
        case Event::MouseDown:
            QTest::mousePress(window(), event.button, event.modifiers, event.at);
            break;
        case Event::MouseDoubleDown:
            // the test's clock jumps past the double-click time at every release; taking
            // the jump back makes this press the second of a double click
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
            QTest::mousePress(window(), event.button, event.modifiers, event.at);
            break;
        case Event::MouseUp:
            QTest::mouseRelease(window(), event.button, event.modifiers, event.at);
            break;
        }
    }

    static std::string cellName(Cell cell) {
        return "row " + std::to_string(cell.row) + ", column " + std::to_string(cell.col);
    }
    // Characters of a UTF-8 text: the bytes that do not continue a character.
    static int characters(const std::string& text) {
        // In UTF-8 a continuing byte has the top bits 10. "\xc2\xb2" counts 1, as only its first
        // byte differs from that pattern; "123" counts 3.
        int count = 0;
        for (const char byte : text) {
            count += (static_cast<unsigned char>(byte) & 0xc0u) != 0x80u ? 1 : 0;
        }
        return count;
    }

    // Empty when the board is as the rules keep it.
    std::string violation(bool afterPressOnTheGrid) {
        // Call this once after each event. It compares with the previous call, so a digit cleared
        // and another entered between two calls would look like a replacement.
        std::string broken = ruleBroken(afterPressOnTheGrid);
        for (std::size_t index = 0; index < CellCount; ++index) {
            const Cell cell = cellFromIndex(int(index));
            const std::string& now = text(cell);
            // Empty to "5" and "5" to empty are allowed, "5" to "7" in one event is not. The first
            // breach found is kept, but the loop goes on so that the counters and the record cover
            // all cells.
            if (broken.empty() && !shown[index].empty() && !now.empty() && now != shown[index]) {
                broken = cellName(cell) + ": \"" + now + "\" replaced \"" + shown[index] + "\"";
            }
            fills += shown[index].empty() && !now.empty() ? 1 : 0;
            empties += !shown[index].empty() && now.empty() ? 1 : 0;
            shown[index] = now;
        }
        return broken;
    }

    // The rules that can be judged from the present state alone, in contrast to the replacement
    // rule in violation(). It returns the first breach it meets.
    std::string ruleBroken(bool afterPressOnTheGrid) const {
        for (std::size_t index = 0; index < CellCount; ++index) {
            const Cell cell = cellFromIndex(int(index));
            const std::string& now = text(cell);
            if (board().isGiven(cell) != given[index]) {
                return cellName(cell) + " changed its given flag";
            }
            if (given[index] && now != givenText[index]) {
                return cellName(cell) + ", a given one, holds \"" + now + "\"";
            }
            if (characters(now) > 1) {
                return cellName(cell) + " holds \"" + now + "\"";
            }
        }
        // An open editor must belong to the current cell in both place and content; one left
        // behind after a move would send the typing to the wrong cell.
        if (grid().isEditorOpen()) {
            const Cell cell = board().currentCell();
            if (grid().cellEditor()->geometry() != grid().cellRect(cell)) {
                return "the open editor does not lie over the current cell, " + cellName(cell);
            }
            if (grid().cellEditor()->text().toStdString() != text(cell)) {
                return "the open editor shows \"" + grid().cellEditor()->text().toStdString() +
                       "\", the current cell " + cellName(cell) + " \"" + text(cell) + "\"";
            }
        }
        // Judged only after a press that reached the grid. An editor open over a given cell after
        // a key event is no breach here.
        if (afterPressOnTheGrid && grid().isEditorOpen() &&
            board().isGiven(board().currentCell())) {
            return "the editor stayed open on a given cell after a press";
        }
        // Such a window would take the input that follows, and the rest of the run would no longer
        // test the board.
        if (QApplication::activePopupWidget() != nullptr ||
            QApplication::activeModalWidget() != nullptr) {
            return "a menu or a box opened";
        }
        if (!mainWindow->isVisible()) {
            return "the window closed";
        }
        return {};
    }

    // The editor takes the presses that land on it; the board's guard sees only the others.
    bool landsOnTheGrid(QPoint at) const {
        // Ask this before the press is sent, since the press may open, move or close the editor.
        // The point is in window coordinates and the editor's geometry in the grid's, hence the
        // mapping. With no editor open the answer is true.
        return !(grid().isEditorOpen() &&
                 grid().cellEditor()->geometry().contains(grid().mapFrom(mainWindow.get(), at)));
    }

    unsigned seed = 0;
    // The standard fixes the numbers of this engine but not those of the distributions, so a seed
    // is sure to replay only with the same standard library.
    std::mt19937 random;
    std::array<bool, 81> given{};
    std::array<std::string, 81> givenText{};
    // What each cell held after the last event: a digit is never replaced by another.
    std::array<std::string, 81> shown{};
    // How much the soak did, so that a board the keys never reach cannot pass it.
    int fills = 0;
    int empties = 0;
    int moves = 0;
    // Events, mouse ones included, after which the editor was open.
    int withEditorOpen = 0;
};

TEST_F(InputSoak, RandomKeysAndBoardClicksNeverBreakTheEntryRules) {
    const std::vector<Key> keys = keyboard();
    std::deque<Event> recent;
    // Every event goes through here, so that it is recorded, sent, counted and checked in that
    // order.
    const auto run = [&](const Event& event, bool pressOnTheGrid) {
        // Recorded before it is sent, so the event that breaks a rule is the last one in the
        // report.
        recent.push_back(event);
        if (recent.size() > 12) {
            recent.pop_front();
        }
        // A copy taken before sending, as the event may change the current cell.
        const Cell before = board().currentCell();
        send(event);
        moves += board().currentCell() != before ? 1 : 0;
        withEditorOpen += grid().isEditorOpen() ? 1 : 0;
        return violation(pressOnTheGrid);
    };
    // The number is the zero-based index of the latest key event; a breach by a mouse event is
    // reported under the key event before it.
    const auto report = [&](const std::string& what, int keyEvent) {
        std::ostringstream out;
        out << what << " after key event " << keyEvent << " of seed " << seed
            << "; the last events, oldest first:";
        for (const Event& event : recent) {
            out << "\n  " << event.describe();
        }
        return out.str();
    };
    for (int sent = 0; sent < KeyEvents; ++sent) {
        std::string broken = run(randomKeyEvent(keys), false);
        // Each further step is guarded by broken.empty(), so the first breach ends the sequence
        // and no later event pushes it out of the recent list.
        if (broken.empty() && chance(0.1)) {
            const Event press = randomMousePress();
            broken = run(press, landsOnTheGrid(press.at));
            // Same point, button and modifiers as the press, so the two make a click without a
            // drag.
            Event release = press;
            release.kind = Event::MouseUp;
            if (broken.empty()) {
                broken = run(release, false);
            }
            // A fifth of the clicks, about 2 per 100 key events, go on to a second press and
            // release at the same point.
            if (broken.empty() && chance(0.2)) {
                Event second = press;
                second.kind = Event::MouseDoubleDown;
                // Worked out afresh: the first click may have opened the editor under this very
                // point, and then the second press lands on the editor.
                broken = run(second, landsOnTheGrid(second.at));
                if (broken.empty()) {
                    broken = run(release, false);
                }
            }
        }
        // FAIL() leaves the test, so the run stops at the first breach.
        if (!broken.empty()) {
            FAIL() << report(broken, sent);
        }
    }
    // A seed gives over a thousand of each; far fewer means the keys missed the board.
    EXPECT_GT(fills, 500);
    // These are expectations rather than assertions, so a run that falls short shows all the
    // counts that are too low.
    EXPECT_GT(empties, 500);
    EXPECT_GT(moves, 3000);
    EXPECT_GT(withEditorOpen, 3000);
}

} // namespace
