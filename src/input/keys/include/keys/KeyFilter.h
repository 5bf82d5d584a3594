// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "input/KeyDecision.h"
#include "keys/VirtualKey.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QContextMenuEvent;
class QKeyEvent;
class QWindow;

namespace velkaro {

// The application key filter. Every key press and release that reaches one of the
// program's own windows (the main window and its boxes) is judged, as a press or release of
// a virtual key, before any widget sees it; a key the judge vetoes goes no further. Popup
// menus, file dialogs and the error report run their own loops and are left alone.
class KeyFilter : public QObject {
    Q_OBJECT

public:
    // The fate of a key, a virtual-key code, on the board; a press and a release are
    // judged alike.
    using Judge = std::function<KeyFate(std::int32_t keyCode)>;

    explicit KeyFilter(QObject* parent = nullptr);
    ~KeyFilter() override;

    void install(Judge judge);
    void uninstall();

    void judgeKeysOf(QWidget* window);
    void stopJudging(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isJudged(const QObject* watched) const;
    bool judgeKey(const QKeyEvent& event);
    bool judgeMenuKeyRequest(const QContextMenuEvent& request);
    static bool isSystemKey(const QKeyEvent& event);

    Judge judge;
    QList<QPointer<QWidget>> judgedWindows;
    VirtualKey::Source keySource;
};

} // namespace velkaro
