# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Shared by the system tests: a private X server, a fresh folder with a copy of the game,
# and ways to wait for what a player would see. Source it; the test gets:
#   VELKARO   the built program (first argument of the test)
#   GAME_DIR  a fresh folder holding a copy of it, as a player would install it
#   DISPLAY   a private Xvfb display, with openbox when WITH_WM=1
# Everything is torn down when the test exits. The helpers live in lib/, one file a concern;
# what the screen shows is read by screen.py.
# shellcheck shell=bash disable=SC2034 # the scripts read what is set here
set -euo pipefail

SYSTEM_TESTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd -P)
# The source tree, and where it keeps the shipped puzzles.
SOURCE_DIR=$(cd "$SYSTEM_TESTS/../.." && pwd -P)
SOURCE_PUZZLES=$SOURCE_DIR/puzzles

VELKARO=$(readlink -f "$1")
shift || true
WORK=$(mktemp -d /tmp/velkaro-system-XXXXXX)
# Unprivileged runs of the game need to reach its folder.
chmod 755 "$WORK"
GAME_DIR=$WORK/game
mkdir -p "$GAME_DIR"
cp "$VELKARO" "$GAME_DIR/velkaro"
# A home and XDG folders of the test's own, also when the script is run by hand: what the
# file dialogs remember must not reach the next test, nor the home of whoever runs it.
own_home() {
  export HOME=$1
  export XDG_CONFIG_HOME=$1/.config XDG_DATA_HOME=$1/.local/share XDG_CACHE_HOME=$1/.cache
  export XDG_STATE_HOME=$1/.local/state XDG_RUNTIME_DIR=$1/runtime
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}
own_home "$WORK/home"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
# Tesseract reads with as many threads as there are cores; with a whole suite reading at
# once that starves the games under test.
export OMP_THREAD_LIMIT=1
EMPTY_LINE=$(printf '0%.0s' $(seq 81))

_pids=()
_x_pids=()
_bus_pids=()
cleanup() {
  local pid
  for pid in "${_pids[@]}"; do
    kill -9 "$pid" 2>/dev/null || true
  done
  stop_atspi
  # The X server is ended gently: killed, it would leave its lock behind, and servers that
  # other tests start then race for that display.
  stop_x
  wait 2>/dev/null || true
  chmod -R u+w "$WORK" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ] && import -window root "$WORK/failure.png" 2>/dev/null; then
    local keep
    keep=${TMPDIR:-/tmp}/velkaro-failure-$(basename "$0" .sh).png
    cp "$WORK/failure.png" "$keep" && echo "screen at the failure: $keep" >&2
  fi
  [ -s "$WORK/game.log" ] && sed 's/^/game: /' "$WORK/game.log" >&2
  exit 1
}

# How long a wait may last before what it waits for counts as not happening. It only bounds
# a failing run: a sanitized build on a machine busy with a whole suite can take many times
# as long as a plain one on an idle machine.
WAIT_SECONDS=${VELKARO_WAIT_SECONDS:-90}

# Runs a command until it succeeds; returns 1 if it still fails after WAIT_SECONDS (or the
# seconds given first, as in "poll -t 5 command...").
poll() {
  local limit=$WAIT_SECONDS deadline
  if [ "$1" = -t ]; then
    limit=$2
    shift 2
  fi
  deadline=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Polls a command until it succeeds; fails with the message when it does not in time.
wait_until() {
  local message=$1
  shift
  poll "$@" || fail "$message"
}

# Whether a process runs; one that has ended but is not yet waited for does not.
_running() {
  local state
  read -r _ _ state _ 2>/dev/null <"/proc/$1/stat" && [ "$state" != Z ]
}

# shellcheck source=lib/display.sh
source "$SYSTEM_TESTS/lib/display.sh"
# shellcheck source=lib/screen.sh
source "$SYSTEM_TESTS/lib/screen.sh"
# shellcheck source=lib/input.sh
source "$SYSTEM_TESTS/lib/input.sh"
# shellcheck source=lib/game.sh
source "$SYSTEM_TESTS/lib/game.sh"
# shellcheck source=lib/faults.sh
source "$SYSTEM_TESTS/lib/faults.sh"
# shellcheck source=lib/install.sh
source "$SYSTEM_TESTS/lib/install.sh"
# shellcheck source=lib/atspi.sh
source "$SYSTEM_TESTS/lib/atspi.sh"
