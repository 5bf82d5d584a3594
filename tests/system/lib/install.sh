# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034,SC2153 # the variables are lib.sh's and the scripts'
# The installed game: a prefix of root's, run by players for whom permissions hold.

# Installs the build (VELKARO_BUILD_DIR) into a fresh prefix owned by root. Sets PREFIX;
# INSTALLED_DIR, the folder of the installed executable; and INSTALLED_PUZZLES, the folder
# of the shipped puzzles.
install_game() {
  PREFIX=$WORK/prefix
  install_into "$PREFIX"
  INSTALLED_DIR=$(dirname "$(find "$PREFIX" -type f -name velkaro ! -path "$PREFIX/bin/*" | head -n 1)")
  [ -x "$INSTALLED_DIR/velkaro" ] || fail "no executable was installed: $(find "$PREFIX")"
  INSTALLED_PUZZLES=$PREFIX/share/velkaro/puzzles
}

# Runs cmake --install of the build into the prefix, as root with the usual umask, or as
# "install_into PREFIX COMMAND..." followed by more commands on the same build: every
# install from a build writes its install_manifest.txt, which the uninstall reads, so they
# take turns.
install_into() {
  local prefix=$1
  shift
  [ -d "${VELKARO_BUILD_DIR:-}" ] || fail "VELKARO_BUILD_DIR does not name the build: '${VELKARO_BUILD_DIR:-}'"
  (umask "${INSTALL_UMASK:-022}" &&
    flock 9 &&
    cmake --install "$VELKARO_BUILD_DIR" --prefix "$prefix" &&
    "${@:-true}") 9>>"$VELKARO_BUILD_DIR/install.lock" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$WORK/install.log")"
}

# Gives the test a home and XDG folders of its own, so that nothing it runs reads or leaves
# settings in the home of whoever runs the tests.
private_home() {
  export HOME=$WORK/home
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
  export XDG_CACHE_HOME=$HOME/.cache XDG_STATE_HOME=$HOME/.local/state
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
}

# A new player, nobody with a fresh home and XDG folders of its own, its name beginning with
# the word given (or "home"). Sets PLAYER_HOME and
# PLAYER_ENV, the player's environment, in which the installed launcher is on the PATH.
new_player() {
  PLAYER_HOME=$(mktemp -d "$WORK/${1:-home}-XXXXXX")
  mkdir -p -m 700 "$PLAYER_HOME/runtime"
  chown -R nobody:nogroup "$PLAYER_HOME"
  chmod 755 "$PLAYER_HOME"
  PLAYER_ENV=(HOME="$PLAYER_HOME" XDG_RUNTIME_DIR="$PLAYER_HOME/runtime"
    XDG_CONFIG_HOME="$PLAYER_HOME/.config" XDG_CACHE_HOME="$PLAYER_HOME/.cache"
    XDG_STATE_HOME="$PLAYER_HOME/.local/state" PATH="$PREFIX/bin:$PATH")
}

# The command line that runs a program as the player, in the player's environment, with
# XDG_DATA_HOME unset unless given: player_command [NAME=value...]. Sets AS_PLAYER, to be
# followed by the program and its arguments.
player_command() {
  AS_PLAYER=(env -u XDG_DATA_HOME "${PLAYER_ENV[@]}" "$@"
    setpriv --reuid=nobody --regid=nogroup --clear-groups --)
}

# Starts the installed game as the player, by the launcher that the desktop entry names
# (below INSTALL_ROOT, for a tree installed into another root): start_installed
# [NAME=value...]. GAME_PID is the game's process (the launcher becomes it).
start_installed() {
  local entry launcher
  entry=$(find "$PREFIX/share/applications" -name '*.desktop' | head -n 1)
  launcher=$(sed -n 's/^Exec=//p' "$entry")
  [[ $launcher == /* ]] || fail "the desktop entry's Exec is no plain full path: $launcher"
  player_command "$@"
  (cd / && exec "${AS_PLAYER[@]}" "${INSTALL_ROOT:-}$launcher") >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  _pids+=("$GAME_PID")
}
