// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string>

namespace velkaro {

// How a failure that leaves a handler is shown: a stop box with the message.
namespace ErrorReport {

// A message gets a closing period unless it is empty or already ends in a character
// at or below "." (such as ".", "!" or ")").
std::string withClosingPeriod(std::string message);

void show(const QString& title, const std::string& message);

} // namespace ErrorReport

} // namespace velkaro
