# SPDX-FileCopyrightText: 2027 The Velkaro developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the tests that play the Windows release under Wine, after tests/system/lib.sh:
# what the game shows there, and the autosave's lines without their CR LF.

# A message box of the game's that shows this text. Under Wine a box's window is there a
# moment before its text is drawn.
wait_windows_box() {
  local box
  box=$(wait_box)
  poll -t 20 box_says "$box" "$1" || fail "expected a box saying '$1', it says: $(box_text "$box")"
  echo "$box"
}

first_line() {
  sed -n 1p "$1" | tr -d '\r'
}

second_line() {
  sed -n 2p "$1" | tr -d '\r'
}
