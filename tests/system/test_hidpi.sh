#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# On an X screen of 192 dots per inch (the Xft.dpi resource, as desktops set it) the game
# draws at twice the pixels, and a given digit stays bold: its ink is at least 1.3 times
# that of the same digit of the player's, as at 96 dots per inch. With and without a window
# manager.
source "$(dirname "$0")/lib.sh"

# Both digits of the top row have ink: the board has been painted at its scale.
_board_painted() {
  [ "$(on_screen ink "$1" 2 0)" != 0.0 ] && [ "$(on_screen ink "$1" 2 1)" != 0.0 ]
}

line=$(with_cell "$(with_cell "$EMPTY_LINE" 0 0 '*5')" 1 0 5)
for wm in 0 1; do
  WITH_WM=$wm start_x
  echo "Xft.dpi: 192" | xrdb -merge
  write_autosave "$line"
  start_game
  main=$(poll on_screen main 2) ||
    fail "window manager $wm: no main window of twice 251 x 285 screen pixels: $(windows_titled Velkaro)"
  wait_until "window manager $wm: the board was not painted" _board_painted "$main"
  given=$(on_screen ink "$main" 2 0)
  players=$(on_screen ink "$main" 2 1)
  awk -v g="$given" -v p="$players" 'BEGIN { exit !(g >= 1.3 * p) }' ||
    fail "window manager $wm: the given 5 has $given of ink, the player's $players: not bold"
  echo "window manager $wm: given 5 $given, the player's $players"
  press "$main" alt+F4
  wait_exit
  stop_x
done
echo "hidpi: ok"
