#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# A first start greets the player; closing writes an empty autosave that names itself; the
# next start restores the position without a greeting; a folder in the autosave's place
# counts as no autosave.
source "$(dirname "$0")/lib.sh"
start_x

# The very first start.
start_game
welcome=$(wait_welcome_box)
main_window_shows && fail "the main window showed before the welcome box was dismissed"
# Space is a deletion key: it must not press the box's OK button.
press "$welcome" space
sleep 0.3
box_shows || fail "Space closed the welcome box"
press "$welcome" Return
main=$(wait_main_window)
wait_board "$main" "$(looks_of_line "$EMPTY_LINE")" "a first start"
[ "$(header_text "$main")" = "Velkaro" ] || fail "header of a first start: $(header_text "$main")"
plain_header=$(header_sum "$main")
[ ! -e "$GAME_DIR/autosave.sud" ] || fail "an autosave was written before any close"
press "$main" alt+F4
wait_exit
[ -f "$GAME_DIR/autosave.sud" ] || fail "no autosave after the close"
expected=$(printf 'Velkaro Savegame - (%s)\r\n%s\r\n' "$GAME_DIR/autosave.sud" "$EMPTY_LINE")
[ "$(cat "$GAME_DIR/autosave.sud")" = "$expected" ] || fail "autosave: $(od -c "$GAME_DIR/autosave.sud" | head)"

# A start with a position: given cells, a player's digits and a given empty cell.
line='*5300*70000600*1*9*50000*9*80000*60*8000*6000*3*0400*80*300*7000*2000*60*60000*2*80000*4*1*900*50000*800*7*9'
write_autosave "$line"
start_game
main=$(wait_main_window)
no_box || fail "a box showed at a start with an autosave"
wait_board "$main" "$(looks_of_line "$line")" "the position of the autosave"
[ "$(header_text "$main")" = "Velkaro (autosave)" ] || fail "header after the autosave: $(header_text "$main")"
[ "$(header_sum "$main")" != "$plain_header" ] || fail "the header did not change after reading the autosave"
quit_by_menu "$main"
[ "$(board_line)" = "$line" ] || fail "a start and a quit changed the position: $(board_line)"
[ "$(sed -n 1p "$GAME_DIR/autosave.sud")" = "Velkaro Savegame - ($GAME_DIR/autosave.sud)"$'\r' ] ||
  fail "autosave header: $(sed -n 1p "$GAME_DIR/autosave.sud" | od -c | head -3)"

# A folder named autosave.sud is no autosave.
rm "$GAME_DIR/autosave.sud"
mkdir "$GAME_DIR/autosave.sud"
start_game
welcome=$(wait_welcome_box)
press "$welcome" Return
main=$(wait_main_window)
wait_board "$main" "$(looks_of_line "$EMPTY_LINE")" "a start beside a folder named autosave.sud"
[ -d "$GAME_DIR/autosave.sud" ] || fail "the folder named autosave.sud is gone"
echo "first start: ok"
