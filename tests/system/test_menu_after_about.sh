#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Once the About box is closed with Enter, the very first right click on the board opens the
# menu where it was made, and the board takes its keys again. Without a window manager and
# with one.
source "$(dirname "$0")/lib.sh"

for wm in 0 1; do
  WITH_WM=$wm start_x
  line=$(with_cell "$EMPTY_LINE" 4 4 '*6')
  write_autosave "$line"
  start_game
  main=$(wait_main_window)
  read -r x y < <(cell_point "$main" 4 4)
  open_menu "$x" "$y" >/dev/null
  choose a
  about=$(wait_window About)
  press "$about" Return
  wait_no_window About

  read -r x y < <(cell_point "$main" 2 6)
  xdotool mousemove "$x" "$y" click 3
  wait_until "the first right click after the About box opened no menu (wm $wm)" _menu_count_is 1
  read -r mx my _ < <(menus)
  [ "$mx $my" = "$x $y" ] || fail "the menu opened at $mx,$my, not at $x,$y (wm $wm)"
  xdotool key Escape
  wait_until "Esc left the menu open (wm $wm)" _menu_count_is 0
  press "$main" 3
  line=$(with_cell "$line" 0 0 3)
  wait_board "$main" "$(looks_of_line "$line")" "a 3 typed after the menu (wm $wm)"

  quit_by_menu "$main"
  [ "$(board_line)" = "$line" ] || fail "autosave: $(board_line), expected $line (wm $wm)"
  stop_x
done
echo "menu after the About box: ok"
