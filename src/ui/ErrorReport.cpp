// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "ui/ErrorReport.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <exception>

namespace velkaro {

std::string ErrorReport::withClosingPeriod(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        message += '.';
    }
    return message;
}

void ErrorReport::show(const QString& title, const std::string& message) {
    QMessageBox box(QMessageBox::Critical, title,
                    QString::fromStdString(withClosingPeriod(message)), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool ErrorReport::guard(const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const std::exception& error) {
        // File errors carry what the player reads; anything else is reported the same way
        // rather than ending the game in progress.
        show(QGuiApplication::applicationDisplayName(), error.what());
        return false;
    }
}

} // namespace velkaro
