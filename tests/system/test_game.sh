#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# A game as a player plays it: digits into empty cells, never over another digit, never
# into a given cell; the six deletion keys; the arrows up to the edges; the cell editor
# on a given cell; Quit from the menu writes the position, and the next start shows it.
source "$(dirname "$0")/lib.sh"
start_x

# Given: 5 top left, 7 in the middle of the top row, 9 at column 1 of row 1, and an empty
# given cell at column 2 of row 1.
start_line=$(with_cell "$(with_cell "$(with_cell "$(with_cell "$EMPTY_LINE" 0 0 '*5')" 4 0 '*7')" 1 1 '*9')" 2 1 '*0')
write_autosave "$start_line"
start_game
main=$(wait_main_window)
wait_board "$main" "$(looks_of_line "$start_line")" "the start position"
set_numlock "$main" on
expected=$start_line

# The current cell starts top left, on the given 5: digits and deletions leave it alone.
press "$main" 3 BackSpace Delete space 0
# A digit goes into an empty cell; a second one does not overwrite it.
press "$main" Right 4 6
expected=$(with_cell "$expected" 1 0 4)
wait_board "$main" "$(looks_of_line "$expected")" "a 4 typed at column 1 of row 0"
# Down onto the given 9, and onto the given empty cell: neither takes a digit.
press "$main" Down 2 Right 2
# Each deletion key empties a player's digit: type a digit in row 2, column by column,
# then empty each with its own key. KP_Insert and KP_Delete are the keypad's 0 and
# decimal point while Num Lock is on.
deletion_keys=(BackSpace space Delete 0 KP_Insert KP_Delete)
press "$main" Down Left Left
filled=$expected
for col in "${!deletion_keys[@]}"; do
  [ "$col" = 0 ] || press "$main" Right
  press "$main" $((col + 1))
  filled=$(with_cell "$filled" "$col" 2 $((col + 1)))
done
wait_board "$main" "$(looks_of_line "$filled")" "six digits typed into row 2"
for ((col = ${#deletion_keys[@]} - 1; col >= 0; col--)); do
  press "$main" "${deletion_keys[$col]}"
  filled=$(with_cell "$filled" "$col" 2 0)
  wait_board "$main" "$(looks_of_line "$filled")" "${deletion_keys[$col]} at column $col of row 2"
  press "$main" Left
done
# A cell emptied can take a digit again; the deletion key's release must not undo it.
press "$main" 8
expected=$(with_cell "$expected" 0 2 8)

# The arrows stop at the edges: from the left edge of row 2, far right, far down, far
# left, far up (the given 5 ends the walk), typing a digit at each corner on the way.
press "$main" Right Right Right Right Right Right Right Right Right Right 1
expected=$(with_cell "$expected" 8 2 1)
press "$main" Down Down Down Down Down Down Down Down Down Down 2
expected=$(with_cell "$expected" 8 8 2)
press "$main" Left Left Left Left Left Left Left Left Left Left 3
expected=$(with_cell "$expected" 0 8 3)
press "$main" Up Up Up Up Up Up Up Up Up Up 9
wait_board "$main" "$(looks_of_line "$expected")" "digits typed after the walks to the edges"

# Enter opens the cell editor on the given 7; keys do not change it; Enter closes it.
press "$main" Right Right Right Right
editing=$(looks_of_line "$expected" | sed 's/^\(....\)g/\1e/')
press "$main" Return
wait_board "$main" "$editing" "Enter on the given 7"
press "$main" 1 BackSpace Delete
wait_board "$main" "$editing" "keys in the editor on the given 7"
press "$main" Return
wait_board "$main" "$(looks_of_line "$expected")" "a second Enter on the given 7"

quit_by_menu "$main"
[ "$(board_line)" = "$expected" ] || fail "autosave after the game: $(board_line), expected $expected"

# The next start shows the same position, and a quit without a move keeps it.
start_game
main=$(wait_main_window)
wait_board "$main" "$(looks_of_line "$expected")" "the next start"
quit_by_menu "$main"
[ "$(board_line)" = "$expected" ] || fail "autosave after a quiet second run: $(board_line)"
echo "game: ok"
