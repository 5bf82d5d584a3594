#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# A careless or hostile client on the accessibility bus neither crashes nor hangs the game:
# rows, columns and child indexes off the board, words and ranges at and past the end of a
# cell's text and of the open editor's, offsets and selections at the ends of the integers,
# the table's calls on a cell, calls without their arguments or with others.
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

kill -TERM "$GAME_PID"
wait_exit
[ "$(board_line)" = "$line" ] || fail "autosave after the questions: $(board_line), expected $line"
stop_atspi
stop_x
echo "hostile screen reader: ok"
