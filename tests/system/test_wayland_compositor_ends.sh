#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The Wayland compositor goes away under the game, ended by SIGTERM, SIGKILL and SIGINT.
# Qt's Wayland plugin then ends the program on the spot, with no code of ours running: the
# digit the player typed must already be in the autosave, which the game writes a moment
# after a change. Weston runs in a window of its own on Xvfb here, so that xdotool's keys
# reach the game through Weston's keyboard.
source "$(dirname "$0")/lib.sh"

# Qt's Wayland plugin and Mesa keep objects to the end of the process (see lsan.supp).
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0
start_x
SOCKET=velkaro-test

# Starts Weston on the X display; WESTON_PID is its process.
start_nested_weston() {
  weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 --idle-time=0 \
    --socket="$SOCKET" --log="$WORK/weston.log" >"$WORK/weston.out" 2>&1 &
  WESTON_PID=$!
  _x_pids+=("$WESTON_PID")
  poll _weston_settled "$WESTON_PID" "$SOCKET" || fail "weston did not start: $(cat "$WORK/weston.log")"
  _running "$WESTON_PID" || fail "weston ended: $(cat "$WORK/weston.log" "$WORK/weston.out")"
}

# Weston's own window on the X display.
weston_window() {
  xdotool search --class '^Weston Compositor$' 2>/dev/null | head -n 1
}

autosave_is() {
  [ "$(board_line)" = "$1" ]
}

logged() {
  grep -q -E -- "$1" "$WORK/game.log"
}

for signal in TERM KILL INT; do
  start_nested_weston
  # Weston takes the keyboard away from its windows whenever its own X window loses the X
  # focus; it has the focus before the game's window shows, so that nothing moves it later.
  window=$(weston_window)
  [ -n "$window" ] || fail "Weston's window is not on the X display"
  xdotool windowfocus --sync "$window"
  write_autosave "$(with_cell "$EMPTY_LINE" 8 8 '*1')"
  (cd "$GAME_DIR" && exec env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$SOCKET" \
    WAYLAND_DEBUG=client ./velkaro) >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  _pids+=("$GAME_PID")
  # Weston gives the keyboard to the window it has just shown.
  wait_until "the game's window did not get the keyboard" logged 'wl_keyboard@[0-9]+\.enter\('
  # A loaded machine can lose the first key between X's focus and Weston's; a second 4 on
  # the filled cell changes nothing, so the key is pressed again until the game has it.
  for attempt in 1 2 3 4 5; do
    press "$window" 4
    poll -t 5 logged 'wl_keyboard@[0-9]+\.key\(.*, 1\)$' && break
    [ "$attempt" -lt 5 ] || fail "the game did not get the key"
  done
  expected=$(with_cell "$(with_cell "$EMPTY_LINE" 8 8 '*1')" 0 0 4)
  poll autosave_is "$expected" ||
    fail "the digit did not reach the autosave while the game ran (SIG$signal): $(board_line)"

  kill -s "$signal" "$WESTON_PID"
  wait "$WESTON_PID" 2>/dev/null || true
  poll _running_not "$GAME_PID" || fail "the game outlived Weston (SIG$signal)"
  wait "$GAME_PID" 2>/dev/null || true
  [ "$(cat "$GAME_DIR/autosave.sud")" = "$(saved_autosave "$GAME_DIR" "$expected")" ] ||
    fail "the autosave after Weston ended by SIG$signal: $(cat -A "$GAME_DIR/autosave.sud")"
  rm -f "$XDG_RUNTIME_DIR/$SOCKET" "$XDG_RUNTIME_DIR/$SOCKET.lock"
done
echo "wayland compositor ends: ok"
