#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# A player who keeps typing, a digit every 0.3 s along the rows with the arrow keys, is
# killed (SIGKILL) while still at it, so that no close saves anything: the autosave holds
# every digit typed more than 1.5 s before the kill. A digit typed while another program
# holds the autosave for 4 s is there when the game is killed 3 s after the lock went,
# with no further change. With and without a window manager.
source "$(dirname "$0")/lib.sh"

DIGITS=15
ON_DISK_WITHIN_MS=1500

now_ms() {
  date +%s%3N
}

_autosave_held() {
  ! flock --exclusive --nonblock "$GAME_DIR/autosave.sud" true
}

for wm in 0 1; do
  label=$([ "$wm" = 1 ] && echo "with openbox" || echo "without a window manager")
  WITH_WM=$wm start_x
  start_centred_on_empty_board "$label"
  CUR_COL=0
  CUR_ROW=0
  typed_at=()
  for ((i = 0; i < DIGITS; i++)); do
    move_to "$main" $((i % 9)) $((i / 9))
    press "$main" $((i % 9 + 1))
    typed_at[i]=$(now_ms)
    sleep 0.3
  done
  kill -KILL "$GAME_PID"
  killed=$(now_ms)
  wait "$GAME_PID" 2>/dev/null || true
  mapfile -t codes < <(cell_codes "$(board_line)")
  old=0
  lost=()
  for ((i = 0; i < DIGITS; i++)); do
    ((killed - typed_at[i] > ON_DISK_WITHIN_MS)) || continue
    old=$((old + 1))
    [ "${codes[i]}" = $((i % 9 + 1)) ] || lost+=("$((i % 9 + 1)) at column $((i % 9)), row $((i / 9)), typed $((killed - typed_at[i])) ms before")
  done
  [ "$old" -ge 5 ] || fail "only $old digits were typed more than $ON_DISK_WITHIN_MS ms before the kill: too few to tell ($label)"
  [ ${#lost[@]} = 0 ] || fail "the kill lost ${#lost[@]} of the $old digits typed more than $ON_DISK_WITHIN_MS ms before it ($label): ${lost[*]}"

  start_centred_on_empty_board "$label"
  CUR_COL=0
  CUR_ROW=0
  flock --exclusive "$GAME_DIR/autosave.sud" sleep 4 &
  holder=$!
  _pids+=("$holder")
  wait_until "the other program did not take the autosave" _autosave_held
  press "$main" 7
  wait "$holder" || fail "the other program could not hold the autosave ($label)"
  sleep 3
  kill -KILL "$GAME_PID"
  wait "$GAME_PID" 2>/dev/null || true
  [ "$(board_line)" = "$(with_cell "$EMPTY_LINE" 0 0 7)" ] ||
    fail "the 7 typed while another program held the autosave was lost 3 s after it let go ($label): $(board_line)"
  stop_x
done
