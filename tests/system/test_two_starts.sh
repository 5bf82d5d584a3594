#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# One game per game folder, with and without a window manager. A second start in the
# folder of a running game brings that game's window to the front, keyboard included, and
# ends at once without reading or writing the autosave; the game keeps every digit. Four
# starts at the same moment make one game; a killed game does not keep the next start
# from being the game; a start in another folder is another game; a start whose lock cannot
# be taken says so and ends; another player's game in the folder keeps no start of this
# player's from being its game. Under Weston the second start ends the same way.
source "$(dirname "$0")/lib.sh"

# The window that holds this one, just below the root: the window manager's frame, or the
# window itself without a manager.
toplevel_of() {
  local window=$1 info
  while info=$(xwininfo -children -id "$window" 2>/dev/null) &&
    ! grep -q 'Parent window id:.*(the root window)' <<<"$info"; do
    window=$(awk '/Parent window id:/ { print $4 }' <<<"$info")
  done
  echo $((window))
}

# Whether the first window is stacked above the second (xwininfo lists the root's children
# from the top down).
stacked_above() {
  local upper lower id position=0 upper_at=0 lower_at=0
  upper=$(toplevel_of "$1")
  lower=$(toplevel_of "$2")
  while read -r id; do
    position=$((position + 1))
    [ "$((id))" = "$upper" ] && upper_at=$position
    [ "$((id))" = "$lower" ] && lower_at=$position
  done < <(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }')
  [ "$upper_at" -gt 0 ] && [ "$lower_at" -gt "$upper_at" ]
}

# Whether the keyboard goes to this window or one inside it.
has_keyboard() {
  local focus
  focus=$(xdotool getwindowfocus 2>/dev/null) || return 1
  [ "$(toplevel_of "$focus")" = "$(toplevel_of "$1")" ]
}

main_window_count_is() {
  [ "$(windows_titled Velkaro | awk '$2 == 251 && $3 == 285' | wc -l)" = "$1" ]
}

# Starts the game in the folder once more and waits for that start to end; fails unless it
# ended well, showed nothing and never opened the autosave.
second_start_ends_at_once() {
  local status=0
  (cd "$GAME_DIR" && exec timeout -k 5 "$WAIT_SECONDS" strace -f -qq -e trace=open,openat,creat,rename,renameat,renameat2 \
    -o "$WORK/second.trace" ./velkaro) >"$WORK/second.log" 2>&1 || status=$?
  [ "$status" = 0 ] || fail "the second start ended with status $status: $(cat "$WORK/second.log")"
  [ -n "${WAYLAND_DEBUG:-}" ] || [ ! -s "$WORK/second.log" ] ||
    fail "the second start said: $(cat "$WORK/second.log")"
  ! grep -q 'autosave' "$WORK/second.trace" ||
    fail "the second start touched the autosave: $(grep autosave "$WORK/second.trace")"
}

# LeakSanitizer (in the sanitized build) cannot work in a process that strace holds.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
START=$(with_cell "$EMPTY_LINE" 8 8 '*1')

for wm in 0 1; do
  WITH_WM=$wm start_x
  write_autosave "$START"
  start_game
  main=$(wait_main_window)
  press "$main" 4
  wait_board "$main" "$(looks_of_line "$(with_cell "$START" 0 0 4)")" "the digit typed first"

  # Another program's window over the game, with the keyboard.
  xev -name velkaro-cover -geometry 500x500+250+150 >/dev/null 2>&1 &
  _pids+=($!)
  cover=$(wait_window velkaro-cover)
  if [ "$wm" = 1 ]; then
    xdotool windowactivate --sync "$cover" 2>/dev/null || xdotool windowactivate "$cover"
  else
    xdotool windowfocus --sync "$cover" 2>/dev/null || xdotool windowfocus "$cover"
  fi
  wait_until "the cover did not take the keyboard" has_keyboard "$cover"
  stacked_above "$cover" "$main" || fail "the cover is not over the game (window manager: $wm)"

  second_start_ends_at_once
  wait_until "the game did not come to the front (window manager: $wm)" stacked_above "$main" "$cover"
  wait_until "the game did not take the keyboard (window manager: $wm)" has_keyboard "$main"
  main_window_count_is 1 || fail "not one game window after the second start: $(windows_titled Velkaro)"
  no_box || fail "a box showed after the second start (window manager: $wm)"

  # Typed without aiming at a window: the keys go where the keyboard went.
  xdotool key --delay 30 Right 5
  expected=$(with_cell "$(with_cell "$START" 0 0 4)" 1 0 5)
  wait_board "$main" "$(looks_of_line "$expected")" "the digit typed after the second start"
  quit_by_menu "$main"
  [ "$(board_line)" = "$expected" ] || fail "the autosave after the quit: $(board_line), expected $expected"
  stop_x
done

start_x
# Four starts at the same moment: one game, three that end well.
pids=()
for _ in 1 2 3 4; do
  (cd "$GAME_DIR" && exec ./velkaro) >/dev/null 2>&1 &
  pids+=($!)
  _pids+=($!)
done
wait_main_window >/dev/null
ended=0 survivor=""
for pid in "${pids[@]}"; do
  if poll -t 20 _running_not "$pid"; then
    status=0
    wait "$pid" || status=$?
    [ "$status" = 0 ] || fail "one of four starts ended with status $status"
    ended=$((ended + 1))
  else
    survivor=$pid
  fi
done
[ "$ended" = 3 ] || fail "of four starts at once, $ended ended instead of three"
main_window_count_is 1 || fail "four starts at once made these windows: $(windows_titled Velkaro)"

# The game is killed: the folder's next start is its game.
kill -KILL "$survivor"
wait "$survivor" 2>/dev/null || true
start_game
wait_game_window "$GAME_PID"
still_running || fail "the start after a killed game did not stay"

# A start in another folder is another game, with a window of its own.
OTHER_DIR=$WORK/other
mkdir -p "$OTHER_DIR"
cp "$GAME_DIR/velkaro" "$OTHER_DIR/velkaro"
saved_autosave "$OTHER_DIR" "$START" >"$OTHER_DIR/autosave.sud"
(cd "$OTHER_DIR" && exec ./velkaro) >"$WORK/other.log" 2>&1 &
other=$!
_pids+=("$other")
wait_game_window "$other"
still_running || fail "the game of the first folder ended when another folder's started"
main_window_count_is 2 || fail "two folders' games do not show two windows: $(windows_titled Velkaro)"
kill -TERM "$other" "$GAME_PID"
wait_exit "$other"
wait_exit "$GAME_PID"

# The folder's lock cannot be taken (here its file is a folder): the start says so and
# ends, rather than run a game that a second one could join.
lock_file=$XDG_RUNTIME_DIR/velkaro-$(stat -c %d-%i "$GAME_DIR").lock
rm -f "$lock_file"
mkdir "$lock_file"
(cd "$GAME_DIR" && exec ./velkaro) >"$WORK/unlocked.log" 2>&1 &
unlocked=$!
_pids+=("$unlocked")
box=$(wait_error_box "The game cannot start: it could not lock its folder against a second game")
press "$box" Return
poll _running_not "$unlocked" || fail "the start without a lock did not end"
status=0
wait "$unlocked" || status=$?
[ "$status" = 1 ] || fail "the start without a lock ended with status $status"
main_window_count_is 0 || fail "the start without a lock showed a game: $(windows_titled Velkaro)"
rmdir "$lock_file"

# Another player's game in the folder holds nothing of this player's: this player's start
# is a game of its own, and the other game plays on.
if [ "$(id -u)" = 0 ]; then
  AS_NOBODY=1 start_game
  theirs=$GAME_PID
  wait_game_window "$theirs"
  start_game
  wait_game_window "$GAME_PID"
  still_running || fail "the start beside another player's game did not stay"
  still_running "$theirs" || fail "the other player's game ended"
  main_window_count_is 2 || fail "not two game windows beside another player's: $(windows_titled Velkaro)"
fi
stop_x

# Under Weston, the second start ends as on X11 without a window of its own. A Wayland
# program cannot raise itself: it asks the compositor through xdg-activation, which this
# Weston does not offer (so the window stays where it is).
start_weston
write_autosave "$START"
(cd "$GAME_DIR" && WAYLAND_DEBUG=client exec ./velkaro) >"$WORK/game.log" 2>&1 &
GAME_PID=$!
_pids+=("$GAME_PID")
wait_until "the game did not show its window under Weston" \
  grep -q -E -- '-> wl_surface@[0-9]+\.commit\(\)' "$WORK/game.log"
WAYLAND_DEBUG=client second_start_ends_at_once
! grep -q 'xdg_toplevel' "$WORK/second.log" || fail "the second start made a window under Weston"
if grep -q '"xdg_activation_v1"' "$WORK/game.log"; then
  wait_until "the game did not ask Weston to activate it" \
    grep -q -E -- '-> xdg_activation_v1@[0-9]+\.activate\(' "$WORK/game.log"
fi
still_running || fail "the game ended after the second start under Weston"
echo "two starts: ok"
