#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# On an X screen of 192 dots per inch (the Xft.dpi resource, as desktops set it) the game
# draws at twice the pixels, and a given digit stays bold: its ink is at least 1.3 times
# that of the same digit of the player's, as at 96 dots per inch. With and without a window
# manager.
source "$(dirname "$0")/lib.sh"

# How much a cell of the top row of the window's picture is inked, in screen pixels, inside
# the focus rectangle along its edge: black and maroon both have no green, so the green
# channel tells the coverage of either on cream.
cell_ink() {
  local ratio=$1 col=$2 size=$((25 * $1 - 4))
  convert "$WORK/window.png" \
    -crop "${size}x${size}+$(((9 + 26 * col) * ratio + 2))+$((42 * ratio + 2))" +repage \
    -depth 8 rgb:- | od -An -v -tu1 -w3 | awk '{ ink += (251 - $2) / 251 } END { printf "%.1f\n", ink }'
}

# The main window at twice its 251 x 285 pixels.
_main_window_at_twice() {
  local id w h
  while read -r id w h _; do
    _is_popup "$id" && continue
    [ "${w}x$h" = 502x570 ] && echo "$id" && return 0
  done < <(windows_titled Velkaro)
  return 1
}

_board_painted() {
  import -window "$1" "$WORK/window.png" 2>/dev/null &&
    [ "$(cell_ink 2 0)" != 0.0 ] && [ "$(cell_ink 2 1)" != 0.0 ]
}

line=$(with_cell "$(with_cell "$EMPTY_LINE" 0 0 '*5')" 1 0 5)
for wm in 0 1; do
  WITH_WM=$wm start_x
  echo "Xft.dpi: 192" | xrdb -merge
  write_autosave "$line"
  start_game
  main=$(poll _main_window_at_twice) ||
    fail "window manager $wm: no main window of twice 251 x 285 screen pixels: $(windows_titled Velkaro)"
  wait_until "window manager $wm: the board was not painted" _board_painted "$main"
  given=$(cell_ink 2 0)
  players=$(cell_ink 2 1)
  awk -v g="$given" -v p="$players" 'BEGIN { exit !(g >= 1.3 * p) }' ||
    fail "window manager $wm: the given 5 has $given of ink, the player's $players: not bold"
  echo "window manager $wm: given 5 $given, the player's $players"
  press "$main" alt+F4
  wait_exit
  stop_x
done
echo "hidpi: ok"
