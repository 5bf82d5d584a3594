// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "launcher/Launcher.h"

int main(int argc, char** argv) {
    return velkaro::launcher::Launcher::start(argc, argv);
}
