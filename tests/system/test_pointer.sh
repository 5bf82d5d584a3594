#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The right button, the window manager's moves and the window's place, with openbox and
# without a window manager: the menu opens when the right button comes up, where it comes
# up, also for a right click hard on the one before; a right press on the board dragged
# onto "Quit" and let go there chooses nothing; a right drag on the ground moves the window
# and opens no menu; a left click with no gap between press and release leaves no move
# running; Shift+F10 opens the menu at the window's corner and the Menu key opens nothing;
# the Save dialog shows over the window every time.
source "$(dirname "$0")/lib.sh"

near() {
  local d=$(($1 - $2))
  [ "${d#-}" -le 5 ]
}

close_menu() {
  xdotool key Escape
  wait_until "Esc did not close the menu ($label)" _menu_count_is 0
}

# Opens the Save dialog from the menu and cancels it; prints how far the dialog's middle
# lay from the main window's, as "dx dy".
save_dialog_offset() {
  local dialog w h x y wx wy
  open_menu "$2" "$3" >/dev/null
  choose f s
  dialog=$(wait_window "Save As")
  read -r w h x y < <(windows_titled "Save As" | awk -v id="$dialog" '$1 == id { print $2, $3, $4, $5 }')
  read -r wx wy < <(window_origin "$1")
  press "$dialog" Escape
  wait_no_window "Save As"
  echo "$((x + w / 2 - wx - 125)) $((y + h / 2 - wy - 142))"
}

for wm in 0 1; do
  label=$([ "$wm" = 1 ] && echo "with openbox" || echo "without a window manager")
  WITH_WM=$wm start_x
  # The menus below open at the pointer only where they fit on the screen below it; off the
  # centre, one would open above the pointer instead, and fail for another reason.
  start_centred_on_empty_board "$label"
  read -r wx wy < <(window_origin "$main")

  # The Menu key is a dead key; Shift+F10 opens the menu at the window's top-left corner.
  press "$main" Menu
  sleep 0.5
  _menu_count_is 0 || fail "the Menu key opened the menu at $(menus) ($label)"
  press "$main" shift+F10
  wait_until "Shift+F10 opened no menu ($label)" _menu_count_is 1
  read -r mx my _ _ < <(menus)
  [ "$mx $my" = "$wx $wy" ] || fail "Shift+F10 opened the menu at $mx,$my, the window is at $wx,$wy ($label)"
  close_menu

  # A right click hard on the one before, at the same place, is a double click to the
  # toolkit; it opens the menu all the same, and the menu stays.
  read -r x y < <(cell_point "$main" 6 6)
  xdotool mousemove "$x" "$y" click 3 sleep 0.15 key Escape sleep 0.05 click 3
  wait_until "a right click soon after another opened no menu ($label)" _menu_count_is 1
  sleep 0.5
  _menu_count_is 1 || fail "the menu of a right click soon after another closed by itself ($label)"
  read -r mx my _ menu_height < <(menus)
  [ "$mx $my" = "$x $y" ] || fail "the second right click opened the menu at $mx,$my, not at $x,$y ($label)"
  close_menu

  # Pressed on the board, dragged to where "Quit" would be had the press opened the menu,
  # and let go there: the menu opens at the release, and the game goes on.
  read -r x y < <(cell_point "$main" 4 4)
  quit_x=$((x + 20))
  quit_y=$((y + menu_height - 8))
  xdotool mousemove "$x" "$y" mousedown 3
  sleep 0.3
  _menu_count_is 0 || fail "a right press opened the menu before the release ($label)"
  xdotool mousemove $((x + 10)) $((y + 40)) sleep 0.05 mousemove "$quit_x" "$quit_y" sleep 0.1 mouseup 3
  wait_until "no menu opened on the release ($label)" _menu_count_is 1
  still_running || fail "a release where Quit would be ended the game ($label)"
  read -r mx my _ _ < <(menus)
  [ "$mx $my" = "$quit_x $quit_y" ] || fail "the menu opened at $mx,$my, the button came up at $quit_x,$quit_y ($label)"
  [ "$(window_origin "$main")" = "$wx $wy" ] || fail "a right drag on the board moved the window ($label)"
  close_menu

  # A right drag on the black ground moves the window; letting go opens no menu.
  xdotool mousemove $((wx + 4)) $((wy + 150)) mousedown 3
  for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((wx + 4 + step * 6)) $((wy + 150 + step * 4))
    sleep 0.02
  done
  xdotool mouseup 3
  sleep 0.5
  _menu_count_is 0 || fail "the release after a right drag opened the menu ($label)"
  read -r nx ny < <(window_origin "$main")
  near $((nx - wx)) 60 && near $((ny - wy)) 40 ||
    fail "a right drag by 60,40 on the ground moved the window by $((nx - wx)),$((ny - wy)) ($label)"

  # A left click with no gap between press and release on each surface that moves the
  # window, then a click on a cell and a digit: the move is over, the cell takes the
  # click, the digit lands there, and the window stays put.
  expected=$EMPTY_LINE
  col=0
  for surface in "title 150 17" "logo 30 17" "header-picture 245 30" "black-ground 4 150"; do
    read -r name px py <<<"$surface"
    read -r wx wy < <(window_origin "$main")
    xdotool mousemove $((wx + px)) $((wy + py)) click 1
    read -r x y < <(cell_point "$main" "$col" 4)
    xdotool mousemove "$x" "$y" click 1
    press "$main" 7
    expected=$(with_cell "$expected" "$col" 4 7)
    wait_board "$main" "$(looks_of_line "$expected")" "a 7 typed after a click on the $name and one on cell $col,4 ($label)"
    [ "$(window_origin "$main")" = "$wx $wy" ] ||
      fail "a click on the $name and one on the board moved the window from $wx,$wy to $(window_origin "$main") ($label)"
    col=$((col + 2))
  done
  CUR_COL=$((col - 2))
  CUR_ROW=4

  # The Save dialog shows over the middle of the window, the first time and the next. (The
  # first time, the toolkit guesses the size of the window manager's frame around it.)
  read -r x y < <(cell_point "$main" 8 8)
  for time in first second; do
    read -r dx dy < <(save_dialog_offset "$main" "$x" "$y")
    [ "${dx#-}" -le 45 ] && [ "${dy#-}" -le 45 ] ||
      fail "the $time Save dialog showed $dx,$dy away from the middle of the window ($label)"
  done

  quit_by_menu "$main"
  [ "$(board_line)" = "$expected" ] || fail "autosave ($label): $(board_line), expected $expected"
  stop_x
done
echo "pointer: ok"
