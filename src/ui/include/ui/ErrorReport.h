// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>
#include <string>

namespace velkaro {

// How a failed command is shown: a stop box with the message, titled with the program's
// name.
namespace ErrorReport {

// A message gets a closing period unless it is empty or already ends in a character
// at or below "." (such as ".", "!" or ")").
std::string withClosingPeriod(std::string message);

void show(const QString& title, const std::string& message);

// The one place where errors are caught: runs a command of the player's (a menu command,
// the close, the start-up restore) and shows what it throws in the error report. Every
// handler that Qt calls and that may fail runs its work through here, so that no exception
// unwinds through Qt's event delivery. False when the command failed.
bool guard(const std::function<void()>& command);

} // namespace ErrorReport

} // namespace velkaro
