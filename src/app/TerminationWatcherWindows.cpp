// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/TerminationWatcher.h"

namespace velkaro {

// Windows has no termination signals: the session manager's request and exit() are all
// there is to watch.
void TerminationWatcher::watchSignals() {}

void TerminationWatcher::stopWatchingSignals() {}

} // namespace velkaro
