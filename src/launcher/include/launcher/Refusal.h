// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace velkaro::launcher {

// Why the launcher ends without starting the game, as the player reads it, and the status
// it ends with. Aloud, it is also shown in a box, for a player who started the game from
// the menu and sees no standard error.
class Refusal : public std::runtime_error {
public:
    enum class Heard { OnStandardError, Aloud };

    explicit Refusal(const std::string& message, Heard heard = Heard::OnStandardError)
        : std::runtime_error(message)
        , heard(heard) {}

    // Another program ended the launch and has said why: only its status is left to give.
    static Refusal alreadySaid(int status) {
        Refusal refusal{std::string()};
        refusal.status = status;
        return refusal;
    }

    bool aloud() const { return heard == Heard::Aloud; }
    bool said() const { return what()[0] == '\0'; }
    int exitStatus() const { return status; }

private:
    Heard heard;
    int status = 1;
};

} // namespace velkaro::launcher
