# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034,SC2153 # the variables are lib.sh's and the scripts'
# What a player does: keys through the X server's test extension, the popup menu, the file
# dialogs.

# Sends keys (xdotool key syntax) to a window, through the X server's test extension, as
# a keyboard would.
press() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key --delay 30 "$@"
}

numlock_is() {
  xset q | grep -q "Num Lock: *$1"
}

# Sets Num Lock on or off with the Num Lock key, pressed in a window (the server toggles
# the lock only for a key that some window receives).
set_numlock() {
  numlock_is "$2" || press "$1" Num_Lock
  wait_until "Num Lock did not turn $2" numlock_is "$2"
}

# The board's current cell as the test has moved it; a start puts it top left.
CUR_COL=0
CUR_ROW=0

# Moves the current cell with the arrow keys: window, column, row.
move_to() {
  local keys=() step
  for ((step = CUR_COL; step < $2; step++)); do keys+=(Right); done
  for ((step = CUR_COL; step > $2; step--)); do keys+=(Left); done
  for ((step = CUR_ROW; step < $3; step++)); do keys+=(Down); done
  for ((step = CUR_ROW; step > $3; step--)); do keys+=(Up); done
  [ ${#keys[@]} = 0 ] || press "$1" "${keys[@]}"
  CUR_COL=$2
  CUR_ROW=$3
}

# Right-clicks at a screen point and waits for the menu; prints its "x y width height".
open_menu() {
  xdotool mousemove "$1" "$2" click 3
  wait_until "no menu opened on a right click at $1,$2" _menu_count_is 1
  menus
}

# Chooses from the open menu by access keys (e.g. "f l" for File, Load). A menu takes the
# keyboard a moment after it shows; a key that comes before goes to the main window, where
# a letter is dead, and is pressed again.
choose() {
  local key count took
  for key in "$@"; do
    count=$(menus | wc -l)
    case $key in
      f | g) took=_menu_count_above ;;
      *) took=_menu_count_below ;;
    esac
    for _ in 1 2 3 4 5; do
      xdotool key "$key"
      poll -t 3 "$took" "$count" && continue 2
    done
    fail "the menu did not take the key '$key'"
  done
}

# Quits through the menu, opened at the middle of the board, and waits for the end.
quit_by_menu() {
  local x y
  read -r x y < <(cell_point "$1" 4 4)
  open_menu "$x" "$y" >/dev/null
  choose q
  wait_exit
}

# Types a file name into the open file dialog of that title and confirms it.
enter_file_name() {
  local dialog
  dialog=$(wait_window "$1")
  xdotool windowfocus --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
  xdotool type --delay 10 "$2"
  xdotool key Return
  wait_no_window "$1"
  # The list of names that the dialog offers while one is typed must go with the dialog:
  # left open, it would swallow the player's next click.
  wait_until "a list of the file dialog stayed open after the dialog closed" _menu_count_is 0
}

# Loads a file by the menu (File, Load, its name typed into the dialog) and waits until the
# board shows the board line and the header the file's name: load_by_menu WINDOW NAME
# BOARD_LINE LABEL, the label saying in which setting it failed.
load_by_menu() {
  local window=$1 name=$2 line=$3 label=$4 x y
  read -r x y < <(cell_point "$window" 4 4)
  open_menu "$x" "$y" >/dev/null
  choose f l
  enter_file_name Open "$name"
  wait_board "$window" "$(looks_of_line "$line")" "$name after the Load ($label)"
  [ "$(header_text "$window")" = "Velkaro ($name)" ] ||
    fail "header after loading $name ($label): $(header_text "$window")"
}
