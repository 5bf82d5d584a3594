# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034,SC2153 # the variables are lib.sh's and the scripts'
# What a player sees: the game's windows, its board, its header and its boxes, read off the
# X server's screen by screen.py.

# Asks screen.py (see there) what the screen shows.
on_screen() {
  /usr/bin/python3 "$SYSTEM_TESTS/screen.py" "$@"
}

# The viewable windows with this exact title, one "id width height x y" a line (x and y on
# the screen). Works with a window manager's frames around them and without.
windows_titled() {
  on_screen windows "$1"
}

# Waits until a visible window with this exact title exists (not a popup menu); prints its id.
wait_window() {
  poll on_screen window "$1" || fail "no window titled '$1' appeared"
}

# The game's main window, 251 x 285 and titled "Velkaro"; prints its id.
wait_main_window() {
  poll on_screen main || fail "the main window did not appear"
}

# A message box of the game, titled like its main window: the welcome text or the error
# report. Menus are neither.
wait_box() {
  poll on_screen box || fail "no message box titled 'Velkaro' appeared"
}

wait_welcome_box() {
  local box
  box=$(wait_box)
  box_says "$box" "Welcome To Velkaro!" || fail "the box is not the welcome text: $(box_text "$box")"
  echo "$box"
}

wait_error_box() {
  local box
  box=$(wait_box)
  box_says "$box" "$1" || fail "expected an error box saying '$1', it says: $(box_text "$box")"
  echo "$box"
}

main_window_shows() {
  on_screen main >/dev/null
}

box_shows() {
  on_screen box >/dev/null
}

no_box() {
  ! box_shows
}

# The text of a message box, read off the screen.
box_text() {
  on_screen box-text "$1"
}

# Whether the box shows this text; blanks do not count, as reading them off the screen is
# the least certain part.
box_says() {
  local seen wanted
  seen=$(box_text "$1" | tr -d ' ')
  wanted=$(echo "$2" | tr -d ' ')
  [[ "$seen" == *"$wanted"* ]]
}

# Waits until no visible window with this title is left.
wait_no_window() {
  poll _no_window_titled "$1" || fail "the window titled '$1' is still there"
}

_no_window_titled() {
  [ -z "$(windows_titled "$1")" ]
}

# The colour of one screen pixel as "r,g,b".
pixel() {
  on_screen pixel "$1" "$2"
}

# The main window's top-left corner on the screen, as "x y".
window_origin() {
  on_screen origin "$1"
}

# The screen point at the middle of a cell: window, column, row.
cell_point() {
  on_screen cell "$1" "$2" "$3"
}

# What the board shows, cell by cell, read from the main window's pixels (see screen.py:
# "board").
board_looks() {
  on_screen board "$1"
}

# What the board should show for a board line of the file format.
looks_of_line() {
  echo "$1" | sed -E 's/\*[1-9]/g/g; s/\*0/./g; s/[1-9]/p/g; s/0/./g; s/(.{9})/\1|/g; s/\|$//'
}

_board_is() {
  [ "$(board_looks "$1")" = "$2" ]
}

# Waits until the board shows this picture (as board_looks gives it).
wait_board() {
  local window=$1 expected=$2
  poll _board_is "$window" "$expected" && return 0
  fail "the board shows $(board_looks "$window"), expected $expected${3:+ ($3)}"
}

# A fingerprint of the pixels of a region of a window: window, x, y, width, height.
region_sum() {
  on_screen sum "$@"
}

# The title text box in the header.
header_sum() {
  on_screen header-sum "$1"
}

# The title in the header, read off the screen.
header_text() {
  on_screen header-text "$1"
}

# The viewable popup menus of the game, one "x y width height" a line.
menus() {
  on_screen menus
}

_menu_count_is() {
  [ "$(menus | wc -l)" = "$1" ]
}

_menu_count_below() {
  [ "$(menus | wc -l)" -lt "$1" ]
}

_menu_count_above() {
  [ "$(menus | wc -l)" -gt "$1" ]
}
