# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034,SC2153 # the variables are lib.sh's and the scripts'
# The game under test: its autosave, its start in the folder of its own, its end, and the
# board lines of its file format.

# Writes the autosave that the next start reads: a board line of 81 cell codes.
write_autosave() {
  printf 'Velkaro Savegame - (%s)\r\n%s\r\n' "$GAME_DIR/autosave.sud" "$1" >"$GAME_DIR/autosave.sud"
}

# Starts the game from its folder; GAME_PID is its process. With AS_NOBODY=1 it runs as an
# unprivileged user, for whom file permissions hold.
start_game() {
  local runner=()
  if [ "${AS_NOBODY:-0}" = 1 ] && [ "$(id -u)" = 0 ]; then
    local home=$WORK/home-nobody
    (own_home "$home" && chown -R nobody:nogroup "$home")
    runner=(env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
      XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state"
      XDG_RUNTIME_DIR="$home/runtime" setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  fi
  (cd "$GAME_DIR" && exec "${runner[@]}" ./velkaro "$@") >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  _pids+=("$GAME_PID")
}

# Starts the game on an empty board and waits until it shows, centred on the screen, as
# every start does; the label says which setting failed. Sets main.
start_centred_on_empty_board() {
  local label=$1
  write_autosave "$EMPTY_LINE"
  start_game
  main=$(wait_main_window)
  wait_board "$main" "$(looks_of_line "$EMPTY_LINE")" "the start $label"
  [ "$(window_origin "$main")" = "386 241" ] || fail "the window is not centred $label: $(window_origin "$main")"
}

# Waits for the game to end and checks that it ended normally (a sanitizer's report at the
# end would not).
wait_exit() {
  local pid=${1:-$GAME_PID} status=0
  poll _running_not "$pid" || fail "the game did not end"
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "the game ended with status $status"
}

_running_not() {
  ! _running "$1"
}

# Whether the game still runs. One that has ended but is not yet waited for has not: to
# kill -0 it would still be there.
still_running() {
  _running "${1:-$GAME_PID}"
}

board_line() {
  sed -n '2p' "$GAME_DIR/autosave.sud" | tr -d '\r'
}

# The 81 cell codes of a board line, one a line ("*5", "3", "0", "*0").
cell_codes() {
  echo "$1" | grep -o '\**[^*]'
}

# The board line with the code of one cell replaced: line, column, row, new code.
with_cell() {
  local -a codes
  mapfile -t codes < <(cell_codes "$1")
  codes[$3 * 9 + $2]=$4
  printf '%s' "${codes[@]}"
}

# Waits until the game with this process id shows its window, which it does once it has
# read the autosave and runs its main loop.
wait_game_window() {
  poll _game_shows "$1" || fail "the window of game $1 did not appear"
}

_game_shows() {
  [ -n "$(xdotool search --all --onlyvisible --pid "$1" --name '^Velkaro$' 2>/dev/null)" ]
}
