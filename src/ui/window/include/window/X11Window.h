// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QPoint>
#include <optional>

class QWindow;

namespace velkaro {

// What Qt's X11 backend does not tell about a top-level window: where the X server really
// has it, and a way to call off a move that the window manager was asked to run. Elsewhere
// (Wayland, Windows, macOS, offscreen) there is nothing to ask and nothing to call off.
namespace X11Window {

bool isAvailable();

// The window's top-left corner on the screen as the X server has it, in Qt's
// device-independent pixels; empty where there is no X server to ask.
std::optional<QPoint> origin(const QWindow& window);

// Whether a window manager that follows the freedesktop.org conventions runs on the
// window's X server; false where there is no X server to ask.
bool hasWindowManager(const QWindow& window);

// The frame around the window as the window manager announced it, in Qt's
// device-independent pixels; empty until it has, and where there is no X server to ask.
// Qt's own idea of the frame may meanwhile be taken from a frame that is still being
// built, and its frame geometry be wrong by a title bar or by the whole window.
std::optional<QMargins> frameExtents(const QWindow& window);

// Tells Qt where the window really is. A window manager that frames a window after Qt
// last asked where it was (openbox does) leaves Qt with the place before the framing;
// menus, dialogs and moves would then start from the wrong corner.
void syncPosition(QWindow& window);

// Gives the window the keyboard where no window manager does. Qt asks the X server
// with the time of the last event it saw, which the server ignores once anyone else
// has moved the keyboard since; the server's own current time always holds.
void takeKeyboardWithoutManager(const QWindow& window);

// Ends a move of the window manager's that was asked for with the button already up:
// the manager never sees that release, and its move would take the next click.
void cancelMove(const QWindow& window);

} // namespace X11Window

} // namespace velkaro
