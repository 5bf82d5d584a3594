#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The game as a screen reader reads it over AT-SPI: a window named "Velkaro", the board as
# a table of 81 cells that tell their row, column, box, digit and whether they are given;
# the focused cell and its digit follow the arrow keys and the digits typed, and the open
# cell editor is that cell's text; the header title and the pictures are there, and so are
# the About box's texts and button. The cells and the title lie where the other tests read
# them. Without a window manager and with one.
source "$(dirname "$0")/lib.sh"

# A given 7 in row 1, column 2 and a player's 2 in row 3, column 4.
line=$(with_cell "$(with_cell "$EMPTY_LINE" 1 0 '*7')" 3 2 2)

# Every cell's line names its own row and column, and its box.
cells_tell_their_place() {
  atspi_view board | awk '
    /^table/ { next }
    {
      split(substr($0, index($0, $4)), parts, "|")
      box = int(($2 - 1) / 3) * 3 + int(($3 - 1) / 3) + 1
      if (parts[1] != "Row " $2 ", column " $3 || parts[3] != "box " box) bad++
      seen++
    }
    END { exit !(seen == 81 && bad == 0) }'
}

# The last object that the game told a screen reader gained the focus.
last_focus_told_is() {
  [ "$(grep '^focus|' "$WORK/told.log" | tail -n 1)" = "focus|$1" ]
}

told() {
  grep -qxF "$1" "$WORK/told.log"
}

cell_says() {
  atspi_view board | grep "^cell $1 $2 " | cut -d' ' -f4-
}

for wm in 0 1; do
  WITH_WM=$wm start_x
  start_atspi
  write_autosave "$line"
  start_game
  main=$(wait_main_window)
  wait_atspi "frame|Velkaro" window

  [ "$(atspi_view board | sed -n 1p)" = "table 9 9 81" ] ||
    fail "the board reads as '$(atspi_view board | sed -n 1p)' (wm $wm)"
  cells_tell_their_place || fail "cells do not tell their place: $(atspi_view board | head -n 5)"
  # The tests read the board and the title where the game says they are.
  [ "$(atspi_view extents)" = "$(on_screen layout "$main")" ] ||
    fail "the cells and the title lie elsewhere than screen.py reads them (wm $wm): $(
      diff <(atspi_view extents) <(on_screen layout "$main") | head -n 5)"
  [ "$(cell_says 1 2)" = "Row 1, column 2|7|box 1|read-only" ] ||
    fail "the given 7 reads as '$(cell_says 1 2)' (wm $wm)"
  [ "$(cell_says 3 4)" = "Row 3, column 4|2|box 2|editable" ] ||
    fail "the player's 2 reads as '$(cell_says 3 4)' (wm $wm)"
  atspi_view labels | grep -qx "Velkaro (autosave)" ||
    fail "the header title is not read: $(atspi_view labels)"
  [ "$(atspi_view images | sort | tr '\n' ';')" = "Sudoku, in kanji;Sunset over a treeline;" ] ||
    fail "the pictures read as: $(atspi_view images)"

  # Real keys: two steps right and one down, then a 5 into that empty cell. The focus
  # and the digit are told as they change, as a screen reader needs to speak them.
  start_listening "$WORK/told.log"
  press "$main" Right Right Down
  wait_atspi "table cell|Row 2, column 3||table|Board" focused
  wait_until "the focus told is not the cell: $(cat "$WORK/told.log")" \
    last_focus_told_is "table cell|Row 2, column 3"
  press "$main" 5
  wait_atspi "table cell|Row 2, column 3|5|table|Board" focused
  wait_until "the 5 was not told: $(cat "$WORK/told.log")" told "insert|table cell|Row 2, column 3|5"
  wait_until "after the 5 the focus told is not the cell: $(cat "$WORK/told.log")" \
    last_focus_told_is "table cell|Row 2, column 3"
  [ "$(cell_says 2 3)" = "Row 2, column 3|5|box 1|focused,selected,editable" ] ||
    fail "the typed 5 reads as '$(cell_says 2 3)' (wm $wm)"
  # Enter opens the editor, which is the focused cell's text; Enter again closes it, and
  # Delete empties the cell.
  press "$main" Return
  wait_atspi "text|Row 2, column 3|5|table cell|Row 2, column 3" focused
  press "$main" Return Delete
  wait_atspi "table cell|Row 2, column 3||table|Board" focused
  wait_until "the emptied cell was not told: $(cat "$WORK/told.log")" \
    told "delete|table cell|Row 2, column 3|5"
  stop_listening
  # Up onto the given 7's row, then left onto it: read-only, still focusable.
  press "$main" Up
  wait_atspi "table cell|Row 1, column 3||table|Board" focused
  press "$main" Left
  wait_atspi "table cell|Row 1, column 2|7|table|Board" focused

  # The About box, Qt's own dialog with our labels and picture.
  read -r x y < <(cell_point "$main" 4 4)
  open_menu "$x" "$y" >/dev/null
  choose a
  about=$(wait_window About)
  about_reads=$'dialog|About\nimage|Sunset over a treeline\nlabel|Japanese number wrestling for modern people\nlabel|Velkaro\nlabel|v1.0\npush button|Perhaps'
  about_is_read() {
    [ "$(atspi_view tree About | sort)" = "$about_reads" ]
  }
  wait_until "the About box reads as: $(atspi_view tree About)" about_is_read
  press "$about" Return
  wait_no_window About
  # Back on the board, the keys and the focus are the board's again.
  press "$main" Right
  wait_atspi "table cell|Row 1, column 3||table|Board" focused

  quit_by_menu "$main"
  [ "$(board_line)" = "$line" ] || fail "autosave: $(board_line), expected $line"
  stop_atspi
  stop_x
done
echo "screen reader: ok"
