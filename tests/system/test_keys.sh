#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Keys as the X server delivers them: the digit row is judged by the physical key, whatever
# the layout and Shift make of it; the keypad by what Num Lock makes of it; keys held with
# Alt type nothing; every other key is dead and does not move the current cell. Each case
# types into its own empty cell, and the autosave shows what the cell got.
source "$(dirname "$0")/lib.sh"
start_x
write_autosave "$EMPTY_LINE"
start_game
main=$(wait_main_window)
set_numlock "$main" on

# layout, Num Lock, keys typed on an empty cell (comma-separated), code of the cell in the
# autosave
cases=(
  "us on 1 1"
  "us on 9 9"
  "us on shift+1 !"
  "us on shift+3 #"
  "us on shift+5 %"
  # An asterisk cannot stand in the board line, where it marks a given cell.
  "us on shift+8 0"
  "us on alt+5 0"
  "us on alt+5,6 6"
  "us on a,q,z,Home,End,Prior,Next,Insert,F2,F5,minus,period,slash,Escape,Tab,7 7"
  "us on KP_Add,KP_Subtract,KP_Multiply,KP_Divide,KP_Enter,3 3"
  # The physical keypad keys: 1, 9, 5 and 0 with Num Lock on; 1, 0, 9 and 5 with it off
  # are End, Insert, Page Up and Clear.
  "us on KP_End 1"
  "us on KP_Prior 9"
  "us on KP_Begin 5"
  "us on 4,KP_Insert 0"
  "us on 4,KP_Delete 0"
  "us off KP_End,KP_Insert,KP_Prior,KP_Begin,2 2"
  "us off 4,KP_Delete 0"
  "us off 4,KP_Insert 4"
  # The French layout: the unshifted digit keys give & " (, Shift gives the digits.
  "fr on ampersand &"
  "fr on quotedbl \""
  "fr on parenleft ("
  "fr on shift+ampersand 1"
  "fr on alt+ampersand,shift+eacute 2"
)

expected=$EMPTY_LINE
layout=us
for k in "${!cases[@]}"; do
  read -r case_layout case_numlock keys code <<<"${cases[$k]}"
  if [ "$case_layout" != "$layout" ]; then
    setxkbmap "$case_layout"
    layout=$case_layout
  fi
  set_numlock "$main" "$case_numlock"
  move_to "$main" $((k % 9)) $((k / 9))
  # shellcheck disable=SC2086
  press "$main" ${keys//,/ }
  expected=$(with_cell "$expected" $((k % 9)) $((k / 9)) "$code")
done

# With Num Lock off the keypad's 2 is the Down arrow: it moves the current cell.
setxkbmap us
set_numlock "$main" off
move_to "$main" 0 4
press "$main" KP_Down 8
expected=$(with_cell "$expected" 0 5 8)

quit_by_menu "$main"
actual=$(board_line)
if [ "$actual" != "$expected" ]; then
  for k in $(seq 0 80); do
    got=$(cell_codes "$actual" | sed -n "$((k + 1))p")
    want=$(cell_codes "$expected" | sed -n "$((k + 1))p")
    [ "$got" = "$want" ] || echo "cell $k (${cases[$k]:-}): got '$got', expected '$want'" >&2
  done
  fail "autosave after the keys: $actual"
fi
echo "keys: ok"
