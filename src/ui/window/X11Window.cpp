// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "window/X11Window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if defined(VELKARO_HAVE_XCB) && QT_CONFIG(xcb)
#define VELKARO_ASKS_X11
#include <xcb/xcb.h>
#endif

namespace velkaro {

#if defined(VELKARO_ASKS_X11)

namespace {

// Asks the X server, over the connection Qt already holds, where a window really is, who manages
// it and how it is framed, and sends it focus and move-cancel requests. A query needs that
// connection and a window with a platform handle, and waits for its reply; a failed step ends in
// an empty optional or false. Places and frame sizes are turned into Qt's pixels before they are
// handed out. Built without xcb, the stubs below give the same empty answers, and syncPosition,
// shared by both builds, then changes nothing.
xcb_connection_t* connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Replies of xcb are malloc'ed and freed by the caller.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// A failed request yields a null reply, which becomes an empty pointer, so callers test the result
// before reading it. The nullptr they pass for the error drops its details.
template <typename Reply> ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

std::optional<xcb_window_t> rootOf(xcb_connection_t* x, xcb_window_t window) {
    const auto tree = owned(xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr));
    if (!tree) {
        return std::nullopt;
    }
    return tree->root;
}

// The 0 lets the server create a name it does not know yet, so an empty result means that the
// request failed, not that the atom is unused.
std::optional<xcb_atom_t> atom(xcb_connection_t* x, const char* name) {
    const auto reply = owned(xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    if (!reply) {
        return std::nullopt;
    }
    return reply->atom;
}

// The 32-bit values of a window's property; empty when the window does not have it.
std::optional<std::vector<std::uint32_t>> values32(xcb_connection_t* x, xcb_window_t window,
                                                   xcb_atom_t property, xcb_atom_t type,
                                                   std::uint32_t count) {
    const auto reply = owned(xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, property, type, 0, count), nullptr));
    // A missing property comes back as a reply with format 0, not as a null one, so the format is
    // checked too. A property longer than count passes, and its first count values are used.
    if (!reply || reply->format != 32 || reply->type != type || reply->value_len < count) {
        return std::nullopt;
    }
    const auto* first = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // Copied, because the reply's memory is freed on return.
    return std::vector<std::uint32_t>(first, first + count);
}

int toDeviceIndependent(std::uint32_t native, double ratio) {
    return int(std::lround(native / ratio));
}

// From the X server's pixels to Qt's: the screen's corner stays, distances shrink by the
// scale factor.
QPoint toDeviceIndependent(QPoint native, const QWindow& window) {
    const QScreen* screen = window.screen();
    const QPoint screenOrigin = screen != nullptr ? screen->geometry().topLeft() : QPoint();
    const double ratio = window.devicePixelRatio();
    // With a screen corner at x 1920 and a ratio of 2, native x 2520 lies 600 from the corner,
    // which becomes 300, giving 2220. Dividing the whole coordinate would give 1260, left of that
    // screen.
    const QPoint distance = native - screenOrigin;
    return screenOrigin +
           QPoint(int(std::lround(distance.x() / ratio)), int(std::lround(distance.y() / ratio)));
}

} // namespace

bool X11Window::isAvailable() {
    return connection() != nullptr;
}

std::optional<QPoint> X11Window::origin(const QWindow& window) {
    xcb_connection_t* x = connection();
    // The handle is tested before winId() is called, since winId() would create a native window
    // where there is none yet.
    if (x == nullptr || window.handle() == nullptr) {
        return std::nullopt;
    }
    const auto id = xcb_window_t(window.winId());
    const std::optional<xcb_window_t> root = rootOf(x, id);
    if (!root) {
        return std::nullopt;
    }
    // A manager may put the window inside a frame window, and its own coordinates then count from
    // that frame. Translating its point (0, 0) to the root gives the place on the screen, of the
    // contents and not of the frame.
    const auto place = owned(
        xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, id, *root, 0, 0), nullptr));
    if (!place) {
        return std::nullopt;
    }
    return toDeviceIndependent(QPoint(place->dst_x, place->dst_y), window);
}

bool X11Window::hasWindowManager(const QWindow& window) {
    xcb_connection_t* x = connection();
    if (x == nullptr || window.handle() == nullptr) {
        return false;
    }
    const std::optional<xcb_window_t> root = rootOf(x, xcb_window_t(window.winId()));
    const std::optional<xcb_atom_t> check = atom(x, "_NET_SUPPORTING_WM_CHECK");
    if (!root || !check) {
        return false;
    }
    // A manager that has gone leaves its window's id on the root; the window itself then
    // no longer exists or no longer names itself.
    const auto announced = values32(x, *root, *check, XCB_ATOM_WINDOW, 1);
    if (!announced) {
        return false;
    }
    // If the root names window 70, window 70 must name 70 as well. Reading a window that no longer
    // exists fails and gives an empty value, which counts as no manager.
    const auto confirmed = values32(x, announced->front(), *check, XCB_ATOM_WINDOW, 1);
    return confirmed && confirmed->front() == announced->front();
}

std::optional<QMargins> X11Window::frameExtents(const QWindow& window) {
    xcb_connection_t* x = connection();
    if (x == nullptr || window.handle() == nullptr) {
        return std::nullopt;
    }
    const std::optional<xcb_atom_t> extents = atom(x, "_NET_FRAME_EXTENTS");
    if (!extents) {
        return std::nullopt;
    }
    const auto sides = values32(x, xcb_window_t(window.winId()), *extents, XCB_ATOM_CARDINAL, 4);
    if (!sides) {
        return std::nullopt;
    }
    // QMargins takes left, top, right, bottom, hence the index order 0, 2, 1, 3. At a ratio of 2,
    // the values 2, 4, 30, 6 become left 1, top 15, right 2, bottom 3.
    const double ratio = window.devicePixelRatio();
    // The property lists left, right, top, bottom.
    return QMargins(
        toDeviceIndependent((*sides)[0], ratio), toDeviceIndependent((*sides)[2], ratio),
        toDeviceIndependent((*sides)[1], ratio), toDeviceIndependent((*sides)[3], ratio));
}

void X11Window::takeKeyboardWithoutManager(const QWindow& window) {
    xcb_connection_t* x = connection();
    if (x == nullptr || window.handle() == nullptr || hasWindowManager(window)) {
        return;
    }
    xcb_set_input_focus(x, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window.winId()), XCB_CURRENT_TIME);
    // No reply is waited for here, so without the flush the request could stay in xcb's buffer.
    xcb_flush(x);
}

void X11Window::cancelMove(const QWindow& window) {
    xcb_connection_t* x = connection();
    if (x == nullptr || window.handle() == nullptr) {
        return;
    }
    const auto id = xcb_window_t(window.winId());
    const std::optional<xcb_window_t> root = rootOf(x, id);
    const std::optional<xcb_atom_t> moveResize = atom(x, "_NET_WM_MOVERESIZE");
    if (!root || !moveResize) {
        return;
    }
    constexpr std::uint32_t Cancel = 11; // _NET_WM_MOVERESIZE_CANCEL
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = *moveResize;
    // The third value is the direction of the move, where a cancel is told. The braces above have
    // zeroed the others.
    message.data.data32[2] = Cancel;
    // The event goes to the root with the substructure masks because the manager listens there;
    // sent to the window itself it would not reach the manager.
    xcb_send_event(x, 0, *root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(x);
}

#else

bool X11Window::isAvailable() {
    return false;
}

std::optional<QPoint> X11Window::origin(const QWindow&) {
    return std::nullopt;
}

// With this answer ScreenCentring relies on Qt's frame and is done by the first exposure.
bool X11Window::hasWindowManager(const QWindow&) {
    return false;
}

std::optional<QMargins> X11Window::frameExtents(const QWindow&) {
    return std::nullopt;
}

void X11Window::takeKeyboardWithoutManager(const QWindow&) {}

void X11Window::cancelMove(const QWindow&) {}

#endif

// Setting the position is itself a request to move, so it is made only when the two places differ.
// ScreenCentring and WindowMover call this just before moves of their own.
void X11Window::syncPosition(QWindow& window) {
    const std::optional<QPoint> real = origin(window);
    if (real && *real != window.position()) {
        window.setPosition(*real);
    }
}

} // namespace velkaro
