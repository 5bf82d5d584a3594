// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "launcher/ErrorBox.h"

#include "launcher/Programs.h"

#include <cstdlib>

namespace velkaro::launcher {

namespace {

// Puts a message on the screen through the first of zenity, kdialog and xmessage that the PATH
// holds, and waits until that dialog ends. With neither an X nor a Wayland display named, nothing
// is shown. Just xmessage gets folded text, on its standard input.
bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// xmessage does not break lines itself.
constexpr std::size_t XmessageWidth = 72;

} // namespace

void ErrorBox::show(const std::string& message) {
    const bool x11 = isSet("DISPLAY");
    if (!x11 && !isSet("WAYLAND_DISPLAY")) {
        return;
    }
    if (!Programs::find("zenity").empty()) {
        Programs::run({{"zenity", "--error", "--no-markup", "--title=Velkaro", "--text=" + message},
                       {},
                       true});
    } else if (!Programs::find("kdialog").empty()) {
        // xmessage speaks X11 alone, so a Wayland display without DISPLAY does not count for it.
        Programs::run({{"kdialog", "--title", "Velkaro", "--error", message}, {}, true});
    } else if (x11 && !Programs::find("xmessage").empty()) {
        Programs::run({{"xmessage", "-title", "Velkaro", "-center", "-buttons", "OK", "-default",
                        "OK", "-file", "-"},
                       folded(message, XmessageWidth) + "\n",
                       true});
    }
}

std::string ErrorBox::folded(const std::string& message, std::size_t width) {
    std::string result;
    std::string line;
    for (const char character : message) {
        // The line is broken before the character that would overfill it: at width 5, "ab cdef"
        // becomes "ab " and "cdef". A word with no blank before it is cut at the width.
        if (line.size() == width) {
            const auto blank = line.rfind(' ');
            if (blank == std::string::npos) {
                result += line + "\n";
                line.clear();
            } else {
                result += line.substr(0, blank + 1) + "\n";
                line.erase(0, blank + 1);
            }
        }
        line += character;
    }
    return result + line;
}

} // namespace velkaro::launcher
