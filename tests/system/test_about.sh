#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The About box from the menu: modal (the main window takes no click, menu or drag while it
# is open), closed by Enter and by Alt+P but not by Esc; its keys are judged against the
# board's current cell, so Space there empties that cell.
source "$(dirname "$0")/lib.sh"
start_x

# The player's 4 top left (the current cell), then an empty cell and a given 6.
line=$(with_cell "$(with_cell "$EMPTY_LINE" 0 0 4)" 2 0 '*6')
write_autosave "$line"
start_game
main=$(wait_main_window)
wait_board "$main" "$(looks_of_line "$line")" "the start position"
# Both windows open in the middle of the screen; the main window goes to the corner, so
# that the box does not hide it.
xdotool windowmove "$main" 0 0
at_corner() {
  [ "$(window_origin "$main")" = "0 0" ]
}
wait_until "the main window did not move to the corner" at_corner
read -r menu_x menu_y < <(cell_point "$main" 4 4)
origin=$(window_origin "$main")

open_about() {
  open_menu "$menu_x" "$menu_y" >/dev/null
  choose a
  about=$(wait_window About)
  local w h
  read -r _ w h _ _ < <(windows_titled About)
  [ "${w}x$h" = 249x198 ] || fail "the About box is ${w}x$h"
}

open_about
# Clicks on the main window go nowhere while the box is open: a left click on another
# cell, a right click for the menu, a drag on the header.
read -r x y < <(cell_point "$main" 5 5)
xdotool mousemove "$x" "$y" click 1
xdotool mousemove "$menu_x" "$menu_y" click 3
read -r ox oy <<<"$origin"
xdotool mousemove $((ox + 120)) $((oy + 15)) mousedown 1 mousemove $((ox + 150)) $((oy + 60)) mouseup 1
# Esc leaves the box open; Space in it empties the board's current cell, and a digit then
# types nothing there.
press "$about" Escape space 5
line=$(with_cell "$line" 0 0 0)
wait_board "$main" "$(looks_of_line "$line")" "Space in the About box"
[ -n "$(windows_titled About)" ] || fail "Esc or Space closed the About box"
[ -z "$(menus)" ] || fail "a right click opened the menu while the About box was open"
[ "$(window_origin "$main")" = "$origin" ] || fail "the main window moved while the About box was open"

press "$about" Return
wait_no_window About
open_about
press "$about" alt+p
wait_no_window About

# The click on another cell while the box was open did not select it: a digit goes into
# the cell that was current before.
press "$main" 7
line=$(with_cell "$line" 0 0 7)
wait_board "$main" "$(looks_of_line "$line")" "a 7 typed after the About box"
quit_by_menu "$main"
[ "$(board_line)" = "$line" ] || fail "autosave after the About box: $(board_line), expected $line"
echo "about: ok"
