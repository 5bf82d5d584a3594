#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The game on Wayland, under Weston with no X server at all: it connects, names itself by
# the installed desktop entry (which is how a Wayland shell finds its icon), shows its
# window with the board restored from the autosave, and SIGTERM then writes the autosave.
source "$(dirname "$0")/lib.sh"
private_home

# Qt's Wayland plugin and Mesa keep objects to the end of the process (see lsan.supp). They
# are built without frame pointers: only the slow unwinder sees that a leak comes from them.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0

install_game
start_weston

# A hand-made autosave (LF, dots): the game rewrites it in its own form.
printf 'by hand\n*5.3\n' >"$GAME_DIR/autosave.sud"
expected=$(with_cell "$(with_cell "$EMPTY_LINE" 0 0 '*5')" 2 0 3)

(cd "$GAME_DIR" && WAYLAND_DEBUG=client exec ./velkaro) >"$WORK/game.log" 2>&1 &
GAME_PID=$!
_pids+=("$GAME_PID")

requested() {
  grep -q -F -- "$1" "$WORK/game.log"
}

# The window's surface is configured by the compositor and gets its first picture.
shown() {
  awk '/xdg_surface@[0-9]+\.ack_configure\(/ { configured = 1 }
    configured && /-> wl_surface@[0-9]+\.attach\(wl_buffer@/ { attached = 1 }
    attached && /-> wl_surface@[0-9]+\.commit\(\)/ { found = 1 }
    END { exit !found }' "$WORK/game.log"
}
wait_until "the game did not connect to Weston" requested "wl_display@1.get_registry"
wait_until "the game did not ask for a window titled Velkaro" requested 'xdg_toplevel@'
requested '.set_title("Velkaro")' || fail "the window is not titled Velkaro"
app_id=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_app_id("\(.*\)")$/\1/p' "$WORK/game.log" | head -n 1)
[ -f "$PREFIX/share/applications/$app_id.desktop" ] ||
  fail "the window's app id '$app_id' names no installed desktop entry: $(ls "$PREFIX/share/applications")"
wait_until "the window was never shown" shown

# Weston's own picture of its screen shows the board, cream, with the player's maroon 3.
colour_count() {
  convert "$1" -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
board_on_screen() {
  local shot
  rm -rf "$WORK/shots"
  mkdir "$WORK/shots"
  (cd "$WORK/shots" && weston-screenshooter >/dev/null 2>&1) || return 1
  shot=$(find "$WORK/shots" -name '*.png' | head -n 1)
  [ -n "$shot" ] || return 1
  cp "$shot" "$WORK/screen.png"
  [ "$(colour_count "$shot" 255,251,240)" -gt 40000 ] && [ "$(colour_count "$shot" 128,0,0)" -gt 10 ]
}
wait_until "Weston's screen shows no board" board_on_screen
still_running || fail "the game ended by itself"

kill -TERM "$GAME_PID"
wait_exit
[ "$(cat "$GAME_DIR/autosave.sud")" = "$(saved_autosave "$GAME_DIR" "$expected")" ] ||
  fail "the autosave after SIGTERM: $(cat -A "$GAME_DIR/autosave.sud")"
echo "wayland: ok"
