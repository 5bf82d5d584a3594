// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

class QMouseEvent;
class QWidget;

namespace velkaro {

// Asks for a window's context menu when the right button is released over the window, at
// the release point, and never on the press as Qt does on X11: with the menu open under a
// pressed button, a drag onto an entry and a release there would choose it. The request
// goes to the widget under the pointer and on up through its parents, as Qt's own does.
//
// A release that ends a move of the window by the right button asks for nothing: the
// player moved the window and did not ask for the menu. A right click, in which the
// window stays put, asks for it on every surface.
class ContextMenuOnRelease : public QObject {
    Q_OBJECT

public:
    explicit ContextMenuOnRelease(QWidget* window);
    ~ContextMenuOnRelease() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isInWindow(const QObject* watched) const;
    void released(const QMouseEvent& release);
    bool wasMoved() const;
    void requestMenuAt(QPoint global, Qt::KeyboardModifiers modifiers);

    QWidget* window;
    // Where the window was at the right press that the next right release ends.
    std::optional<QPoint> windowAtPress;
};

} // namespace velkaro
