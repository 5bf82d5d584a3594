// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QStringList>

namespace velkaro {

// Tahoma, the face every text of the program is set in. Where the system's fonts lack it,
// the free Tahoma that Wine ships is looked for, at run time, in the places systems keep it.
namespace TahomaFont {

inline constexpr const char* Family = "Tahoma";

// Registers the free Tahoma with the application unless the system already offers the
// family; false when there is none to be found, and the toolkit's fallback face shows.
bool provide();

// Where the free Tahoma may lie, the first place first: the data folders of the XDG
// specification (the user's, then the system's), the folders of Wine's own builds, and
// the Windows folder of the user's Wine prefix.
QStringList searchFolders();

// Tahoma of this pixel height; bold really draws bold.
QFont font(int pixelHeight, bool bold = false);

} // namespace TahomaFont

} // namespace velkaro
