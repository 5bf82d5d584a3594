#include "input/KeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace velkaro {

KeyFilter::KeyFilter(QObject* parent)
    : QObject(parent)
    , keySource(VirtualKey::sourceForPlatform(QGuiApplication::platformName())) {}

KeyFilter::~KeyFilter() {
    uninstall();
}

void KeyFilter::install(Hook newHook) {
    if (!hook) {
        qApp->installEventFilter(this);
    }
    hook = std::move(newHook);
}

void KeyFilter::uninstall() {
    if (hook) {
        qApp->removeEventFilter(this);
    }
    hook = nullptr;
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
    // Keys held with Alt (but not AltGr's Ctrl+Alt) and F10 were the system's keys: menu
    // accelerators and window commands, never board input.
    const auto modifiers = event.modifiers();
    const bool altWithoutCtrl =
        modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier);
    return altWithoutCtrl || event.key() == Qt::Key_F10;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    if (!(press || event->type() == QEvent::KeyRelease) || !hook || !isJudged(watched)) {
        return false;
    }
    const auto& keyEvent = *static_cast<QKeyEvent*>(event);
    if (isSystemKey(keyEvent)) {
        // Alt+Space opened the window menu; here it must not press the focused button.
        return keyEvent.key() == Qt::Key_Space;
    }
    KeyMsg msg{press ? KeyMessage::KeyDown : KeyMessage::KeyUp,
               VirtualKey::of(keyEvent, keySource)};
    const std::int32_t code = msg.wParam;
    hook(msg);
    // A vetoed key is swallowed here: no widget, shortcut or button gets to see it.
    return code != 0 && msg.wParam == 0;
}

} // namespace velkaro
