// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/MenuAccessKeys.h"

#include <QAction>
#include <QMenu>

namespace velkaro {

namespace {
// The character after a single "&", or a null character when there is none.
QChar accessKeyOf(const QString& caption) {
    // Stopping one short of the end keeps caption[i + 1] in range: an empty caption or a lone "&"
    // at the end gives no key.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (caption[i + 1] != QLatin1Char('&')) {
                return caption[i + 1].toUpper();
            }
            // Steps over both halves of "&&", so that the second is not read as a marker: "&&&x"
            // gives X.
            ++i;
        }
    }
    return {};
}

bool hasAccessKey(const QString& caption) {
    return !accessKeyOf(caption).isNull();
}
} // namespace

// The keys that captions bring along are collected from the whole list first, so that an earlier
// entry cannot take one a later entry already has. "Open", "&Options", "Copy" start with O taken
// and become "O&pen", "&Options", "&Copy".
QStringList MenuAccessKeys::assign(const QStringList& captions) {
    QString taken;
    for (const QString& caption : captions) {
        const QChar key = accessKeyOf(caption);
        if (!key.isNull()) {
            taken += key;
        }
    }
    QStringList result;
    for (const QString& caption : captions) {
        QString marked = caption;
        // A caption with no free letter or digit, or an empty one, stays unmarked.
        if (!hasAccessKey(caption)) {
            for (qsizetype i = 0; i < caption.size(); ++i) {
                const QChar key = caption[i].toUpper();
                if (key.isLetterOrNumber() && !taken.contains(key)) {
                    taken += key;
                    marked.insert(i, QLatin1Char('&'));
                    break;
                }
            }
        }
        result.append(marked);
    }
    return result;
}

void MenuAccessKeys::assignOnShow(QMenu* menu) {
    // With the menu as context object the connection ends with the menu. Entries marked at an
    // earlier opening count as having their own key and keep it.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        const QList<QAction*> actions = menu->actions();
        QStringList captions;
        for (const QAction* action : actions) {
            captions.append(action->text());
        }
        const QStringList marked = assign(captions);
        for (qsizetype i = 0; i < actions.size(); ++i) {
            actions[i]->setText(marked[i]);
        }
    });
}

} // namespace velkaro
