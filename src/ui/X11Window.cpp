/*
 * Asks the X server itself where a window is, and tells the window manager to drop a move in
 * progress. The queries wait for their replies on Qt's own connection; without a connection, a
 * native window or a reply, they give nullopt or do nothing. A build without xcb gets stubs, and
 * with those syncPosition leaves the window alone.
 */
#include "ui/X11Window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <cstring>
#include <memory>

#if defined(VELKARO_HAVE_XCB) && QT_CONFIG(xcb)
#define VELKARO_ASKS_X11
#include <xcb/xcb.h>
#endif

namespace velkaro {

#if defined(VELKARO_ASKS_X11)

namespace {

xcb_connection_t* connection() {
    // The interface is null when Qt runs on another platform plugin, such as Wayland. The
    // connection stays Qt's and must not be closed here.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Replies of xcb are malloc'ed and freed by the caller.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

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

std::optional<xcb_atom_t> atom(xcb_connection_t* x, const char* name) {
    // The 0 lets the server create the atom if it does not exist yet, so an empty result means the
    // request failed.
    const auto reply = owned(xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    if (!reply) {
        return std::nullopt;
    }
    return reply->atom;
}

// From the X server's pixels to Qt's: the screen's corner stays, distances shrink by the
// scale factor.
QPoint toDeviceIndependent(QPoint native, const QWindow& window) {
    const QScreen* screen = window.screen();
    const QPoint screenOrigin = screen != nullptr ? screen->geometry().topLeft() : QPoint();
    const double ratio = window.devicePixelRatio();
    const QPoint distance = native - screenOrigin;
    // With a screen corner at (1920, 0) and a ratio of 2, native (2120, 100) is (200, 100) away
    // and becomes (2020, 50).
    return screenOrigin +
           QPoint(int(std::lround(distance.x() / ratio)), int(std::lround(distance.y() / ratio)));
}

} // namespace

bool X11Window::isAvailable() {
    return connection() != nullptr;
}

std::optional<QPoint> X11Window::origin(const QWindow& window) {
    xcb_connection_t* x = connection();
    // The handle is tested before winId, which would otherwise create the native window.
    if (x == nullptr || window.handle() == nullptr) {
        return std::nullopt;
    }
    const auto id = xcb_window_t(window.winId());
    const std::optional<xcb_window_t> root = rootOf(x, id);
    if (!root) {
        return std::nullopt;
    }
    // Translating the window's own (0, 0) to the root works even when the window manager has put
    // the window inside a frame.
    const auto place = owned(
        xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, id, *root, 0, 0), nullptr));
    if (!place) {
        return std::nullopt;
    }
    return toDeviceIndependent(QPoint(place->dst_x, place->dst_y), window);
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
    // Slot 2 holds the direction; the zeroed message leaves the pointer position and button at 0.
    message.data.data32[2] = Cancel;
    // Window managers listen on the root with these masks, so the message goes there and not to
    // the window.
    xcb_send_event(x, 0, *root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers requests, so without the flush the cancel could sit unsent.
    xcb_flush(x);
}

#else

bool X11Window::isAvailable() {
    return false;
}

std::optional<QPoint> X11Window::origin(const QWindow&) {
    return std::nullopt;
}

void X11Window::cancelMove(const QWindow&) {}

#endif

void X11Window::syncPosition(QWindow& window) {
    const std::optional<QPoint> real = origin(window);
    // An unknown origin or an equal one causes no move request.
    if (real && *real != window.position()) {
        window.setPosition(*real);
    }
}

} // namespace velkaro
