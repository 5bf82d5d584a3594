// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace velkaro {

// The running program's own file as the system names it, in its own bytes; empty where the
// system does not say.
std::filesystem::path runningExecutable();

} // namespace velkaro
