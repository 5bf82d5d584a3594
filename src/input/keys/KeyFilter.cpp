// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "keys/KeyFilter.h"

#include "keys/SystemKeys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWindow>

namespace velkaro {

KeyFilter::KeyFilter(QObject* parent)
    : QObject(parent)
    , keySource(VirtualKey::sourceForPlatform(QGuiApplication::platformName())) {}

KeyFilter::~KeyFilter() {
    uninstall();
}

void KeyFilter::install(Judge newJudge) {
    if (!judge) {
        qApp->installEventFilter(this);
    }
    judge = std::move(newJudge);
}

void KeyFilter::uninstall() {
    if (judge) {
        qApp->removeEventFilter(this);
    }
    judge = nullptr;
}

void KeyFilter::judgeKeysOf(QWidget* window) {
    if (!judgedWindows.contains(window)) {
        judgedWindows.append(window);
    }
}

void KeyFilter::stopJudging(QWidget* window) {
    judgedWindows.removeAll(window);
}

bool KeyFilter::isJudged(const QObject* watched) const {
    // A key reaches its top-level window first and is then handed to the focus widget; it
    // is judged at the window, so each key is judged exactly once.
    if (!watched->isWindowType() || QApplication::activePopupWidget() != nullptr) {
        return false;
    }
    for (const auto& window : judgedWindows) {
        if (window && window->windowHandle() == watched) {
            return true;
        }
    }
    return false;
}

bool KeyFilter::isSystemKey(const QKeyEvent& event) {
    // Keys held with Alt (but not AltGr's Ctrl+Alt) and F10 belong to the window system:
    // menu access keys and window commands, never board input.
    return SystemKeys::isAltWithoutCtrl(event.modifiers()) || event.key() == Qt::Key_F10;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!(type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ContextMenu) ||
        !judge || !isJudged(watched)) {
        return false;
    }
    if (type == QEvent::ContextMenu) {
        return judgeMenuKeyRequest(*static_cast<QContextMenuEvent*>(event));
    }
    return judgeKey(*static_cast<QKeyEvent*>(event));
}

bool KeyFilter::judgeKey(const QKeyEvent& keyEvent) {
    if (isSystemKey(keyEvent)) {
        // Alt+Space is the window menu's key, not the focused button's.
        return keyEvent.key() == Qt::Key_Space;
    }
    const std::int32_t code = VirtualKey::of(keyEvent, keySource);
    const KeyFate fate = judge(code);
    // A vetoed key is swallowed here: no widget, shortcut or button gets to see it. A key
    // without a code has nothing to veto.
    return code != 0 && isVetoed(fate);
}

bool KeyFilter::judgeMenuKeyRequest(const QContextMenuEvent& request) {
    // The window system asks for a context menu by itself when the Menu key goes down (Qt's
    // X11 backend does so just before the key press). The request is that key's doing and
    // is judged as its press: a vetoed key must have no effect anywhere. (Windows asks the
    // same way after a Shift+F10 that nobody took; the main window takes it as a shortcut.)
    // Requests that the program or an assistive tool makes are not the window system's and
    // pass.
    if (request.reason() != QContextMenuEvent::Keyboard || !request.spontaneous()) {
        return false;
    }
    return isVetoed(judge(vk::Apps));
}

} // namespace velkaro
