# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the benchmark scripts: a private Xvfb without a window manager, and a game
# folder as a player has it, both under $work, which the caller creates and removes, or
# begin_with_display does for it; and the rounds in which the programs run in turn.

# shellcheck disable=SC2154 # the caller's work folder
# Starts Xvfb and points DISPLAY and XDG_RUNTIME_DIR at it; stopped by stop_display.
start_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  DISPLAY=":$(tr -d '\n' <"$work/display")"
  export DISPLAY
  export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
  unset WAYLAND_DISPLAY
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}

stop_display() {
  [ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}

# Makes $work under /tmp and starts the display; both go when the script exits.
begin_with_display() {
  work=$(mktemp -d /tmp/velkaro-bench-XXXXXX)
  trap end_with_display EXIT
  start_display
}

# shellcheck disable=SC2317 # called by the trap
end_with_display() {
  stop_display
  rm -rf "$work"
}

# The program in its own folder with the autosave of an earlier game beside it.
#   make_game_folder FOLDER [PROGRAM]
make_game_folder() {
  local folder=$1
  mkdir -p "$folder"
  [ -z "${2:-}" ] || cp "$2" "$folder/velkaro"
  printf 'Velkaro Savegame - (%s)\r\n%s\r\n' "$folder/autosave.sud" \
    '*53*007*00*6001*9*5000*9*800*0060*800*0600*0*3*400*80*3*00*1*700*0*20*006*06000*0*2*80000*4*1*9*00*50000*80*0*7*9' \
    >"$folder/autosave.sud"
}

# A home of its own for each run, as a player's first start has: nothing that Qt kept of
# an earlier run (the file dialogs' last folder) carries over.
#   fresh_home NAME
fresh_home() {
  rm -rf "$work/home-$1"
  mkdir -p "$work/home-$1"
  export HOME=$work/home-$1 XDG_CONFIG_HOME=$work/home-$1/.config
}

# The caller's programs in turn, through its function `one NAME`, in the order of its array
# `order`: warm_up runs each once and keeps nothing; run_rounds writes RUNS rounds of each to
# OUT, one line a run: "program=NAME run=N " and what `one` printed. Each round starts one
# program further on in `order`, so that each program runs in each place of a round equally
# often: what the run before leaves behind (its exit, the X server's clean-up) then weighs on
# no program more than on the others.
#   warm_up
#   run_rounds RUNS OUT
warm_up() {
  local name
  for name in "${order[@]}"; do
    one "$name" >/dev/null
  done
}

run_rounds() {
  local runs=$1 out=$2 run name
  : >"$out"
  local count=${#order[@]} place
  for run in $(seq "$runs"); do
    for place in $(seq 0 $((count - 1))); do
      name=${order[$(((run - 1 + place) % count))]}
      echo "program=$name run=$run $(one "$name")" >>"$out"
    done
  done
}
