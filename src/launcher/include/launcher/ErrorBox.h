// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace velkaro::launcher {

// Shows a message in a box, for a player who started the game from the menu, where the
// standard error goes nowhere: by zenity, kdialog or xmessage, whichever is there, when a
// display is there. Returns once the player has closed it.
class ErrorBox {
public:
    static void show(const std::string& message);

    // The message broken into lines of at most the width, at blanks where it can be.
    static std::string folded(const std::string& message, std::size_t width);
};

} // namespace velkaro::launcher
