// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/ErrorReport.h"

#include <QMessageBox>

namespace velkaro {

// Completes an error message and shows it in a modal box, returning once the player dismisses it.
std::string ErrorReport::withClosingPeriod(std::string message) {
    // Unsigned, so that a final UTF-8 byte such as 0xA9 counts as 169, above '.' (46), and gets
    // its period.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        message += '.';
    }
    return message;
}

void ErrorReport::show(const QString& title, const std::string& message) {
    QMessageBox box(QMessageBox::Critical, title,
                    QString::fromStdString(withClosingPeriod(message)), QMessageBox::Ok);
    // Keeps angle brackets in a message from being read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace velkaro
