#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Load, Save and Clear from the menu, through the real file dialogs: a name typed without
# ".sud" gets it, an existing file is replaced without a question, Clear keeps the given
# cells, Load sets the header title, and none of them moves the current cell.
source "$(dirname "$0")/lib.sh"
start_x

header_of() {
  sed -n 1p "$1" | tr -d '\r'
}

line_of() {
  sed -n 2p "$1" | tr -d '\r'
}

# Given 5, 7 and 3, the player's 2 and 6.
start_line=$(with_cell "$(with_cell "$(with_cell "$(with_cell "$(with_cell "$EMPTY_LINE" 0 0 '*5')" 4 0 '*7')" 8 8 '*3')" 1 0 2)" 2 3 6)
write_autosave "$start_line"
mkdir "$WORK/puzzles"
easy_line=$(with_cell "$(with_cell "$(with_cell "$EMPTY_LINE" 3 3 '*8')" 5 4 '*1')" 0 8 4)
printf 'any header at all\n%s\n' "$easy_line" >"$WORK/puzzles/easy.sud"
printf 'an old file\r\nthat is to be replaced\r\n' >"$GAME_DIR/other.sud"

start_game
main=$(wait_main_window)
wait_board "$main" "$(looks_of_line "$start_line")" "the start position"
autosave_header=$(header_sum "$main")
move_to "$main" 3 4
read -r menu_x menu_y < <(cell_point "$main" 6 6)

# Save under a name without ".sud".
open_menu "$menu_x" "$menu_y" >/dev/null
choose f s
enter_file_name "Save As" mine
wait_until "Save with the name 'mine' wrote no mine.sud: $(ls "$GAME_DIR")" test -f "$GAME_DIR/mine.sud"
[ "$(header_of "$GAME_DIR/mine.sud")" = "Velkaro Savegame - ($GAME_DIR/mine.sud)" ] ||
  fail "header line of mine.sud: $(header_of "$GAME_DIR/mine.sud")"
[ "$(line_of "$GAME_DIR/mine.sud")" = "$start_line" ] || fail "board line of mine.sud: $(line_of "$GAME_DIR/mine.sud")"
[ "$(header_sum "$main")" = "$autosave_header" ] || fail "Save changed the header title"
press "$main" 1
position=$(with_cell "$start_line" 3 4 1)
wait_board "$main" "$(looks_of_line "$position")" "a 1 typed after the Save"

# Save over an existing file: no question, the file is replaced.
open_menu "$menu_x" "$menu_y" >/dev/null
choose f s
enter_file_name "Save As" other.sud
replaced() {
  [ "$(line_of "$GAME_DIR/other.sud")" = "$position" ]
}
wait_until "other.sud was not replaced: $(cat "$GAME_DIR/other.sud")" replaced
[ "$(sed -n 3p "$GAME_DIR/other.sud")" = "" ] || fail "other.sud holds more than two lines"

# Clear empties the player's digits and keeps the given ones.
open_menu "$menu_x" "$menu_y" >/dev/null
choose f c
position=$(cell_codes "$position" | sed 's/^[1-9]$/0/' | tr -d '\n')
wait_board "$main" "$(looks_of_line "$position")" "after Clear"
[ "$(header_sum "$main")" = "$autosave_header" ] || fail "Clear changed the header title"
press "$main" 4
position=$(with_cell "$position" 3 4 4)
wait_board "$main" "$(looks_of_line "$position")" "a 4 typed after Clear"

# Load a puzzle from another folder, its name typed without ".sud".
open_menu "$menu_x" "$menu_y" >/dev/null
choose f l
enter_file_name Open "$WORK/puzzles/easy"
wait_board "$main" "$(looks_of_line "$easy_line")" "after loading easy.sud"
[ "$(header_text "$main")" = "Velkaro (easy)" ] || fail "header after loading easy.sud: $(header_text "$main")"
press "$main" 9
position=$(with_cell "$easy_line" 3 4 9)
wait_board "$main" "$(looks_of_line "$position")" "a 9 typed after the Load"
[ "$(cat "$WORK/puzzles/easy.sud")" = "$(printf 'any header at all\n%s' "$easy_line")" ] ||
  fail "Load changed easy.sud"

quit_by_menu "$main"
[ "$(board_line)" = "$position" ] || fail "autosave after the files: $(board_line), expected $position"
echo "files: ok"
