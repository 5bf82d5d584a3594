// SPDX-FileCopyrightText: 2027 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

namespace velkaro::testing {

// The next flock of the test program fails with this error, as on a file system without
// locks; 0 lets it through again. FailingFlock.cpp takes the place of the C library's
// flock for the program that it is built into.
void failNextFlock(int error);

} // namespace velkaro::testing
