// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "keys/VirtualKey.h"

#include "input/KeyDecision.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace velkaro;

namespace {

// X keycodes are the evdev codes plus 8; keysyms as X11 defines them.
QKeyEvent xkbKey(quint32 keycode, quint32 keysym, Qt::KeyboardModifiers modifiers = {}) {
    // The Qt key is left unknown on purpose, so a right answer can be reached only through the
    // native codes: the keycode goes in as the scan code and the keysym as the native virtual key.
    return QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, modifiers, keycode, keysym, 0);
}

// Keycode 10 is evdev code 2 plus 8, the 1 key. It stays a digit whether its keysym is '1', '!' or
// '&', so neither Shift nor a French layout changes what the key does.
TEST(VirtualKey, X11MainBlockIsJudgedByPhysicalKey) {
    const struct {
        const char* what;
        quint32 keycode;
        quint32 keysym;
        Qt::KeyboardModifiers modifiers;
        KeyClass keyClass;
    } cases[] = {
        {"1 on a US layout", 10, '1', {}, KeyClass::Digit},
        {"Shift+1 gives !", 10, '!', Qt::ShiftModifier, KeyClass::Digit},
        {"the French 1 key gives &", 10, '&', {}, KeyClass::Digit},
        {"9", 18, '9', {}, KeyClass::Digit},
        {"0", 19, '0', {}, KeyClass::Deletion},
        {"Backspace", 22, 0xff08, {}, KeyClass::Deletion},
        {"Space", 65, ' ', {}, KeyClass::Deletion},
        {"Delete", 119, 0xffff, {}, KeyClass::Deletion},
        {"Q", 24, 'q', {}, KeyClass::Discarded},
        {"French A on the Q key", 24, 'a', {}, KeyClass::Discarded},
        {"minus", 20, '-', {}, KeyClass::Discarded},
        {"F2", 68, 0xffbf, {}, KeyClass::Discarded},
        {"Home", 110, 0xff50, {}, KeyClass::Discarded},
        {"Insert", 118, 0xff63, {}, KeyClass::Discarded},
        {"Return", 36, 0xff0d, {}, KeyClass::Passed},
        {"Escape", 9, 0xff1b, {}, KeyClass::Passed},
        {"Tab", 23, 0xff09, {}, KeyClass::Passed},
        {"Left", 113, 0xff51, {}, KeyClass::Passed},
        {"Down", 116, 0xff54, {}, KeyClass::Passed},
        {"Shift", 50, 0xffe1, {}, KeyClass::Passed},
        {"an unknown media key", 172, 0x1008ff14, {}, KeyClass::Discarded},
    };
    for (const auto& c : cases) {
        const QKeyEvent event = xkbKey(c.keycode, c.keysym, c.modifiers);
        // Runs the translation and the classification together, so a case fixes what becomes of
        // the key, not which code it was given on the way.
        EXPECT_EQ(classifyKey(VirtualKey::of(event, VirtualKey::Source::Xkb)), c.keyClass)
            << c.what;
    }
}

// The keycode alone cannot decide here: 87 comes with keysym 0xffb1 as Numpad1 and with 0xff9c as
// End. The difference matters to the board, since Numpad0 deletes while Insert, from the same key,
// is discarded.
TEST(VirtualKey, X11KeypadIsJudgedByKeysymSoNumLockDecides) {
    const struct {
        const char* what;
        quint32 keycode;
        quint32 keysym;
        std::int32_t code;
    } cases[] = {
        {"keypad 1, Num Lock on", 87, 0xffb1, vk::Numpad1},
        {"keypad 1, Num Lock off: End", 87, 0xff9c, vk::End},
        {"keypad 0, Num Lock on", 90, 0xffb0, vk::Numpad0},
        {"keypad 0, Num Lock off: Insert", 90, 0xff9e, vk::Insert},
        {"keypad point, Num Lock on", 91, 0xffae, vk::Decimal},
        {"keypad comma of some layouts", 91, 0xffac, vk::Decimal},
        {"keypad point, Num Lock off: Delete", 91, 0xff9f, vk::Delete},
        {"keypad 5, Num Lock off", 84, 0xff9d, vk::Clear},
        {"keypad Enter", 104, 0xff8d, vk::Return},
        {"keypad plus", 86, 0xffab, vk::Add},
        {"keypad divide", 106, 0xffaf, vk::Divide},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VirtualKey::of(xkbKey(c.keycode, c.keysym), VirtualKey::Source::Xkb), c.code)
            << c.what;
    }
}

TEST(VirtualKey, WithoutNativeCodesQtKeysAreTranslated) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::int32_t code;
    } cases[] = {
        {Qt::Key_5, {}, vk::Key5},
        {Qt::Key_5, Qt::KeypadModifier, vk::Numpad5},
        {Qt::Key_0, Qt::KeypadModifier, vk::Numpad0},
        {Qt::Key_Period, Qt::KeypadModifier, vk::Decimal},
        {Qt::Key_Period, {}, vk::Period},
        {Qt::Key_Asterisk, Qt::KeypadModifier, vk::Multiply},
        {Qt::Key_A, {}, vk::letter('A')},
        {Qt::Key_F12, {}, vk::functionKey(12)},
        {Qt::Key_Space, {}, vk::Space},
        {Qt::Key_Backspace, {}, vk::Back},
        {Qt::Key_Return, {}, vk::Return},
        {Qt::Key_Up, {}, vk::Up},
        {Qt::Key_Exclam, Qt::ShiftModifier, VirtualKey::Unknown},
    };
    for (const auto& c : cases) {
        // This constructor leaves the native codes at 0, which stands for an event that carries
        // none.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        // Each source must fall back to the Qt key when the native codes are absent, not only the
        // one named after it. Qt::Key_Exclam stays unknown because it names a symbol and not the
        // key that typed it; in the X11 cases the keycode tells that.
        for (const auto source :
             {VirtualKey::Source::QtKeys, VirtualKey::Source::Xkb, VirtualKey::Source::Windows}) {
            EXPECT_EQ(VirtualKey::of(event, source), c.code) << "key " << c.key;
        }
    }
}

TEST(VirtualKey, OnWindowsTheNativeCodeIsTheVirtualKey) {
    // The scan code 0x02 and the unknown Qt key are there to be ignored: the result must be the
    // native virtual key, unchanged.
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, {}, 0x02, vk::Numpad1, 0);
    EXPECT_EQ(VirtualKey::of(event, VirtualKey::Source::Windows), vk::Numpad1);
}

// Wayland shares the X11 rules, also under a longer plugin name such as "wayland-egl". Platforms
// whose native codes are neither XKB nor Windows ones use the Qt keys.
TEST(VirtualKey, PlatformsChooseTheirSource) {
    EXPECT_EQ(VirtualKey::sourceForPlatform("xcb"), VirtualKey::Source::Xkb);
    EXPECT_EQ(VirtualKey::sourceForPlatform("wayland"), VirtualKey::Source::Xkb);
    EXPECT_EQ(VirtualKey::sourceForPlatform("wayland-egl"), VirtualKey::Source::Xkb);
    EXPECT_EQ(VirtualKey::sourceForPlatform("windows"), VirtualKey::Source::Windows);
    EXPECT_EQ(VirtualKey::sourceForPlatform("cocoa"), VirtualKey::Source::QtKeys);
    EXPECT_EQ(VirtualKey::sourceForPlatform("offscreen"), VirtualKey::Source::QtKeys);
}

} // namespace
