#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# File errors reach the player in the error report, and the game goes on: an autosave that
# another program has locked at start, a puzzle that cannot be read, an autosave that is
# read-only when the window closes (the window then stays open, at every attempt).
source "$(dirname "$0")/lib.sh"
start_x

# Holds an exclusive lock on a file, as another program would; LOCK_PID is the holder.
lock_file() {
  (exec 9<"$1" && flock -x 9 && exec sleep 600) &
  LOCK_PID=$!
  _pids+=("$LOCK_PID")
  wait_until "the lock on $1 was not taken" flock_held "$1"
}

flock_held() {
  ! flock -n -s "$1" true
}

unlock_file() {
  kill "$LOCK_PID"
  wait "$LOCK_PID" 2>/dev/null || true
}

dismiss() {
  press "$1" Return
  wait_until "the message box did not close" no_box
}

load_file() {
  local x y
  read -r x y < <(cell_point "$1" 4 4)
  open_menu "$x" "$y" >/dev/null
  choose f l
  enter_file_name Open "$2"
}

# A locked autosave at start: the error report, then an empty board, no welcome text.
line=$(with_cell "$(with_cell "$EMPTY_LINE" 0 0 '*5')" 1 0 3)
write_autosave "$line"
lock_file "$GAME_DIR/autosave.sud"
start_game
box=$(wait_error_box "I/O error 32.")
dismiss "$box"
main=$(wait_main_window)
wait_board "$main" "$(looks_of_line "$EMPTY_LINE")" "after the locked autosave"
no_box || fail "another box followed the error report: $(box_text "$(wait_box)")"
[ "$(header_text "$main")" = "Velkaro" ] || fail "header after the locked autosave: $(header_text "$main")"
unlock_file

# A locked puzzle cannot be loaded, and the game in progress stays as it was.
press "$main" Right Right 4 Down 6
game=$(with_cell "$(with_cell "$EMPTY_LINE" 2 0 4)" 2 1 6)
wait_board "$main" "$(looks_of_line "$game")" "digits typed before the Load"
printf 'Velkaro Savegame - (x)\r\n%s\r\n' "$line" >"$GAME_DIR/locked.sud"
lock_file "$GAME_DIR/locked.sud"
load_file "$main" locked.sud
box=$(wait_error_box "I/O error 32.")
dismiss "$box"
wait_board "$main" "$(looks_of_line "$game")" "after the Load of a locked file"
[ "$(header_text "$main")" = "Velkaro" ] || fail "header after the failed Load: $(header_text "$main")"
unlock_file
quit_by_menu "$main"
[ "$(board_line)" = "$game" ] || fail "autosave after the failed Load: $(board_line), expected $game"

# As a user for whom permissions hold, in a folder of that user's: a puzzle that may not
# be read, and a read-only autosave, which is read at start but cannot be replaced.
chown nobody "$GAME_DIR"
write_autosave "$line"
chmod 444 "$GAME_DIR/autosave.sud"
cp "$GAME_DIR/autosave.sud" "$WORK/autosave-before"
printf 'Velkaro Savegame - (x)\r\n%s\r\n' "$EMPTY_LINE" >"$GAME_DIR/secret.sud"
chmod 000 "$GAME_DIR/secret.sud"
AS_NOBODY=1 start_game
main=$(wait_main_window)
wait_board "$main" "$(looks_of_line "$line")" "the read-only autosave"
load_file "$main" secret.sud
box=$(wait_error_box "File access denied.")
dismiss "$box"
wait_board "$main" "$(looks_of_line "$line")" "after the Load of a file that may not be read"
[ "$(header_text "$main")" = "Velkaro (autosave)" ] || fail "header after the failed Load: $(header_text "$main")"

# Every attempt to close fails: the window stays open, and the game goes on.
read -r x y < <(cell_point "$main" 4 4)
for attempt in menu alt+F4 menu; do
  if [ "$attempt" = menu ]; then
    open_menu "$x" "$y" >/dev/null
    choose q
  else
    press "$main" "$attempt"
  fi
  box=$(wait_error_box "File access denied.")
  dismiss "$box"
  still_running || fail "the game ended after a close ($attempt) that could not write the autosave"
  [ "$(wait_main_window)" = "$main" ] || fail "the main window is gone after a failed close ($attempt)"
done
press "$main" Right Right 7
wait_board "$main" "$(looks_of_line "$(with_cell "$line" 2 0 7)")" "a 7 typed after the failed closes"
cmp -s "$GAME_DIR/autosave.sud" "$WORK/autosave-before" || fail "the read-only autosave changed"
[ -z "$(find "$GAME_DIR" -name '*.tmp')" ] || fail "failed saves left files behind: $(ls -a "$GAME_DIR")"
echo "errors: ok"
