#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The installed launcher against the game it starts: the build installed into a fresh
# prefix, then, in turn under one private Xvfb without a window manager, the game started
# directly from the player's folder, the launcher when that folder is ready (warm), and the
# launcher on a player's first start, when it copies the game and links the puzzles into a
# folder that holds only the autosave. All three map the main window over the same autosave.
#   bench/launcher.sh BUILD MAPWAIT RUNS OUT
# Writes one line per run to OUT: "program=game|warm|first run=... map_us=...". A warm-up run
# of each comes first and is not written.
set -euo pipefail

build=$(readlink -f "$1")
mapwait=$(readlink -f "$2")
runs=$3
out=$(realpath -m "$4")

source "$(dirname "$0")/display.sh"
begin_with_display

# Every install from a build writes the build's install_manifest.txt: the tests that
# install from the same build take turns by this lock.
(umask 022 && flock 9 && cmake --install "$build" --prefix "$work/prefix") \
  9>>"$build/install.lock" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; exit 1; }
launcher=$work/prefix/bin/velkaro
fresh_home player
warm=$work/warm
first=$work/first

# A player's folder on the first start: the autosave of an earlier game, nothing else.
first_folder() {
  rm -rf "$first"
  mkdir -p -m 700 "$first/velkaro"
  make_game_folder "$first/velkaro"
}

one() {
  case $1 in
    game) (cd "$warm/velkaro" && "$mapwait" --idle 100 -- "$warm/velkaro/velkaro") ;;
    warm) (cd / && XDG_DATA_HOME=$warm "$mapwait" --idle 100 -- "$launcher") ;;
    first)
      first_folder
      (cd / && XDG_DATA_HOME=$first "$mapwait" --idle 100 -- "$launcher")
      ;;
  esac
}

mkdir -p -m 700 "$warm/velkaro"
make_game_folder "$warm/velkaro"
order=(warm game first)
warm_up
[ -x "$warm/velkaro/velkaro" ] || { echo "the launcher made no copy of the game" >&2; exit 1; }
run_rounds "$runs" "$out"
