#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Two games share one autosave: the second game's folder holds a link to the first one's
# (two starts in one folder make one game). The first loads one position, the second
# another, and both are told to end at the same moment, round after round, with their
# saves slowed down to overlap in every other round: the autosave is at every moment a
# complete position, and in the end the complete position of one of the two games.
source "$(dirname "$0")/lib.sh"
export XDG_CONFIG_HOME=$WORK/config
# LeakSanitizer (in the sanitized build) cannot work in a process that strace holds.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
start_x
ROUNDS=24
AUTOSAVE=$GAME_DIR/autosave.sud
SECOND_DIR=$WORK/second
mkdir -p "$SECOND_DIR"
cp "$GAME_DIR/velkaro" "$SECOND_DIR/velkaro"
ln -s "$AUTOSAVE" "$SECOND_DIR/autosave.sud"
FOLDERS=("" "$GAME_DIR" "$SECOND_DIR")

# Writes a hand-made autosave of a random position; the bytes that the game of player 1 or
# 2 saves of that position go to the file named.
hand_made_autosave() {
  local boards
  boards=$(random_board)
  printf 'hand-made\n%s\n' "${boards% *}" >"$AUTOSAVE"
  saved_autosave "${FOLDERS[$1]}" "${boards#* }" >"$2"
}

# Starts the game of player 1 or 2 and waits until it has read the autosave; GAME_PID is
# its process.
start_player() {
  (cd "${FOLDERS[$1]}" && exec ./velkaro) >"$WORK/player$1.log" 2>&1 &
  GAME_PID=$!
  _pids+=("$GAME_PID")
  wait_game_window "$GAME_PID"
}

# Reads the autosave over and over until told to stop; keeps every read that is not one of
# the complete files.
sample_autosave() {
  local count=0
  while [ ! -e "$WORK/stop-sampling" ]; do
    # cat, not cp: cp gives up on a file that is replaced while it copies.
    if ! cat "$AUTOSAVE" >"$WORK/sample" 2>/dev/null ||
      ! { cmp -s "$WORK/sample" "$WORK/previous" || cmp -s "$WORK/sample" "$WORK/saved1" ||
        cmp -s "$WORK/sample" "$WORK/saved2"; }; then
      cp "$WORK/sample" "$WORK/broken-sample.$count"
    fi
    count=$((count + 1))
  done
  echo "$count" >"$WORK/samples"
}

kept1=0 kept2=0 refused=0 samples=0
for round in $(seq "$ROUNDS"); do
  hand_made_autosave 1 "$WORK/saved1"
  start_player 1
  pid1=$GAME_PID
  hand_made_autosave 2 "$WORK/saved2"
  cp "$AUTOSAVE" "$WORK/previous"
  start_player 2
  pid2=$GAME_PID
  rm -f "$WORK/stop-sampling"
  sample_autosave &
  sampler=$!
  _pids+=("$sampler")
  tracers=()
  if [ $((round % 2)) = 0 ]; then
    for pid in "$pid1" "$pid2"; do
      slow_file_calls "$pid" 5000 /dev/null
      tracers+=("$SLOW_IO_PID")
    done
  fi
  kill -TERM "$pid1" "$pid2"
  wait_exit "$pid1"
  wait_exit "$pid2"
  for pid in "${tracers[@]}"; do
    wait "$pid" || true
  done
  touch "$WORK/stop-sampling"
  wait "$sampler"
  samples=$((samples + $(cat "$WORK/samples")))
  for sample in "$WORK"/broken-sample.*; do
    [ -e "$sample" ] || continue
    fail "round $round: the autosave was read while incomplete: $(od -c "$sample" | head -5)"
  done
  if cmp -s "$AUTOSAVE" "$WORK/saved1"; then
    kept1=$((kept1 + 1))
  elif cmp -s "$AUTOSAVE" "$WORK/saved2"; then
    kept2=$((kept2 + 1))
  else
    fail "round $round: the autosave holds neither game's position: $(od -c "$AUTOSAVE" | head -5)"
  fi
  [ -z "$(find "$GAME_DIR" -name '.autosave.sud.*.tmp')" ] || fail "round $round: a temporary file is left behind"
  # A save that finds the file held by the other game's save gives way, and says so.
  refused=$((refused + $(cat "$WORK"/player[12].log | grep -cx 'velkaro: I/O error 32.' || true)))
done
echo "$ROUNDS rounds: the first game's position kept $kept1 times, the second's $kept2 times;" \
  "$refused saves gave way to the other; $samples reads of the file, each complete"
[ $((kept1 + kept2)) = "$ROUNDS" ] || fail "only $((kept1 + kept2)) of $ROUNDS rounds were made"
echo "two programs: ok"
