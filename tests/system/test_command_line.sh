#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# velkaro --help and --version answer on the standard output and end with 0; any other
# argument is refused in one line on the standard error with 2. None of it needs a display
# (none is there), opens a window or touches a file: no autosave, nothing in the home. The
# installed launcher hands them on without making the player's folder.
source "$(dirname "$0")/lib.sh"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$VELKARO_BUILD_DIR/CMakeCache.txt")
[ -n "$version" ] || fail "the build has no project version"
out=$(mktemp -d /tmp/velkaro-answers-XXXXXX)
_cleanup_answers() {
  rm -rf "$out"
}
trap '_cleanup_answers; cleanup' EXIT

# Runs a command with no display and compares what it wrote and its status with the
# expected: answers STATUS STDOUT_PATTERN STDERR_PATTERN COMMAND..., the patterns matched
# against the first line ("" for nothing written at all).
answers() {
  local status=$1 got=0
  local -A expected=([stdout]=$2 [stderr]=$3)
  shift 3
  (unset DISPLAY WAYLAND_DISPLAY && exec "$@") >"$out/stdout" 2>"$out/stderr" </dev/null || got=$?
  [ "$got" = "$status" ] ||
    fail "$* ended with $got, not $status: $(cat "$out/stdout" "$out/stderr")"
  for stream in stdout stderr; do
    # shellcheck disable=SC2053 # the expected line is a pattern
    if [ -z "${expected[$stream]}" ]; then
      [ ! -s "$out/$stream" ] || fail "$* wrote to its $stream: $(cat "$out/$stream")"
    else
      [[ "$(head -n 1 "$out/$stream")" == ${expected[$stream]} ]] ||
        fail "$* wrote to its $stream: $(cat "$out/$stream")"
    fi
  done
  if [ -s "$out/stderr" ]; then
    [ "$(wc -l <"$out/stderr")" = 1 ] || fail "$* refused in more than one line: $(cat "$out/stderr")"
  fi
}

# What lies in the folders that a start would write to, with the times of change.
touched() {
  find "$GAME_DIR" "$HOME" -printf '%p %T@ %s\n' | sort
}

before=$(touched)
answers 0 "Usage: velkaro *" "" "$GAME_DIR/velkaro" --help
grep -q "man velkaro" "$out/stdout" || fail "the usage does not name the manual page: $(cat "$out/stdout")"
grep -q "autosave.sud" "$out/stdout" || fail "the usage does not say where the game is kept"
answers 0 "velkaro $version" "" "$GAME_DIR/velkaro" --version
[ "$(cat "$out/stdout")" = "velkaro $version" ] || fail "--version wrote: $(cat "$out/stdout")"
for refused in --bogus -h -platform game.sud "--help extra"; do
  # shellcheck disable=SC2086 # "--help extra" is two arguments
  answers 2 "" "velkaro: *" "$GAME_DIR/velkaro" $refused
done
[ "$(touched)" = "$before" ] || fail "answering the command line touched files: $(diff <(echo "$before") <(touched))"

# The installed launcher, as a player.
[ "$(id -u)" = 0 ] || { echo "command line: ok (the installed launcher needs root to play another user)"; exit 0; }
private_home
install_game
new_player
player_command
answers 0 "Usage: velkaro *" "" "${AS_PLAYER[@]}" velkaro --help
answers 0 "velkaro $version" "" "${AS_PLAYER[@]}" velkaro --version
answers 2 "" "velkaro: unknown option '--bogus'*" "${AS_PLAYER[@]}" velkaro --bogus
[ -z "$(find "$PLAYER_HOME" -mindepth 1 ! -path "$PLAYER_HOME/runtime")" ] ||
  fail "the launcher made files for an answer: $(find "$PLAYER_HOME" -mindepth 1)"
echo "command line: ok"
