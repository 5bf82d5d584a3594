#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# A careless or hostile client on the accessibility bus neither crashes nor hangs the game:
# rows, columns and child indexes off the board, words and ranges at and past the end of a
# cell's text and of the open editor's, offsets and selections at the ends of the integers,
# the table's calls on a cell, calls without their arguments or with others. Then every
# call that the objects of the menu, the About box, the file dialogs and a message box
# describe, with the arguments they describe, ordinary ones and those at the ends of their
# types: each gets an answer, and none ends the game.
# Afterwards the game still answers, and SIGTERM still keeps the position in the autosave.
source "$(dirname "$0")/lib.sh"

start_x
start_atspi
# A given 7 top left; the player's moves follow.
line=$(with_cell "$EMPTY_LINE" 0 0 '*7')
write_autosave "$line"
start_game
main=$(wait_main_window)
wait_atspi "frame|Velkaro" window

# A 5 typed one cell right, then the editor opened on it: its caret stands after the 5.
press "$main" Right 5 Return
line=$(with_cell "$line" 1 0 5)
wait_atspi "text|Row 1, column 2|5|table cell|Row 1, column 2" focused

atspi_view hostile >"$WORK/hostile.log" 2>&1 || true
grep -q '|answered' "$WORK/hostile.log" || fail "no question was answered: $(cat "$WORK/hostile.log")"
if grep '|no answer' "$WORK/hostile.log" >"$WORK/unanswered.log" || ! still_running; then
  fail "the game stopped answering at: $(head -n 3 "$WORK/unanswered.log")$(still_running || echo '; the game is gone')"
fi
# A range past the end of the text covers what the text covers.
answer() {
  grep -F "$1|answered|" "$WORK/hostile.log" | cut -d'|' -f3-
}
for text in cell editor; do
  whole=$(answer "$text range extents 0 to 1")
  if [ -z "$whole" ] || [ "$whole" = "(0, 0, 0, 0)" ]; then
    fail "the $text's digit has no extents: '$whole'"
  fi
  for range in "0 to 2147483647" "-2147483648 to 2147483647" "-1 to 16777216"; do
    [ "$(answer "$text range extents $range")" = "$whole" ] ||
      fail "the $text's range $range covers $(answer "$text range extents $range"), not $whole"
  done
done
# A well-formed call among the malformed ones is still answered.
[ "$(answer "the board's name")" = "(<'Board'>,)" ] ||
  fail "the board's name reads as '$(answer "the board's name")'"
# Still at the player's service: the editor is there, and a key still goes in.
wait_atspi "text|Row 1, column 2|5|table cell|Row 1, column 2" focused
press "$main" Return Right 8
line=$(with_cell "$line" 2 0 8)
wait_atspi "table cell|Row 1, column 3|8|table|Board" focused

# Every call that the objects of the windows other than the board's describe; the label
# names the window. For the menu, the calls wait until Down has put the focus on an item;
# for a dialog, until the wheel has scrolled its list of files.
every_call() {
  local log=$WORK/every-call-${1// /-}.log caller geometry x y width height
  : >"$log"
  timeout 600 /usr/bin/python3 "$SYSTEM_TESTS/atspi_view.py" every-call "${@:2}" >"$log" 2>&1 &
  caller=$!
  if [ $# -gt 1 ]; then
    wait_until "the calls did not start: $(cat "$log")" grep -q listening "$log"
  fi
  case ${2:-} in
    menu) xdotool key Down ;;
    scroll)
      geometry=$(xdotool getwindowgeometry --shell "$3")
      x=$(sed -n 's/^X=//p' <<<"$geometry")
      y=$(sed -n 's/^Y=//p' <<<"$geometry")
      width=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
      height=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
      xdotool mousemove $((x + width / 2)) $((y + height / 2)) click 5 click 5
      ;;
  esac
  wait "$caller" || true
  grep -q '|answered' "$log" || fail "no call on the $1 was answered: $(tail -n 8 "$log")"
  echo "the $1: $(grep -c '|answered' "$log") calls answered"

  if grep '|no answer' "$log" >"$WORK/unanswered.log" || ! still_running; then
    fail "the game stopped answering on the $1 at: $(head -n 3 "$WORK/unanswered.log")$(
      still_running || echo "; the game is gone after: $(tail -n 1 "$log")")"
  fi
}
# Enough games in the folder for the dialogs' lists to scroll.
for number in $(seq 10 59); do
  cp "$GAME_DIR/autosave.sud" "$GAME_DIR/game-$number.sud"
done
read -r menu_x menu_y < <(cell_point "$main" 4 4)
open_menu "$menu_x" "$menu_y" >/dev/null
every_call menu menu
xdotool key Escape
wait_until "the menu stayed open" _menu_count_is 0
open_menu "$menu_x" "$menu_y" >/dev/null
choose a
about=$(wait_window About)
every_call "About box"
press "$about" Return
wait_no_window About
for dialog in "l Open" "s Save As"; do
  read -r key title <<<"$dialog"
  open_menu "$menu_x" "$menu_y" >/dev/null
  choose f "$key"
  window=$(wait_window "$title")
  every_call "$title dialog" scroll "$window"
  press "$window" Escape
  wait_no_window "$title"
done
wait_board "$main" "$(looks_of_line "$line")" "the calls on the menu, the About box and the dialogs"

kill -TERM "$GAME_PID"
wait_exit
[ "$(board_line)" = "$line" ] || fail "autosave after the questions: $(board_line), expected $line"
if grep 'AT-SPI bridge' "$WORK/game.log" >"$WORK/warned.log"; then
  fail "the game found no bridge to stand before: $(cat "$WORK/warned.log")"
fi

# A message box: the welcome text of a first start.
rm "$GAME_DIR/autosave.sud"
start_game
welcome=$(wait_welcome_box)
every_call "welcome box"
press "$welcome" Return
main=$(wait_main_window)
kill -TERM "$GAME_PID"
wait_exit
stop_atspi
stop_x
echo "hostile screen reader: ok"
