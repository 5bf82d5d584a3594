#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The game is killed (SIGKILL) at moments spread over its autosave write, 200 times: each
# time the autosave holds the previous position or the new one, complete, and a save that
# runs to its end leaves no temporary file behind.
#
# A SIGTERM starts the save. strace slows every file call of it down, so that a kill after
# a random delay lands anywhere in it: before or after each call. The previous file is
# hand-made (dots for empty cells), so that its bytes differ from the ones the game writes.
# The runs go in lanes side by side, each in a folder of its own, with their windows on one
# X server. A failure names its lane, its run and the check that failed: a run that could
# not start or trace its game says so, and is not taken for a lost position.
source "$(dirname "$0")/lib.sh"
export XDG_CONFIG_HOME=$WORK/config
# LeakSanitizer (in the sanitized build) cannot work in a process that strace holds.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
# A lane that is cut short must not leave its game running.
stop_lanes() {
  local pid_file
  for pid_file in "$WORK"/lane*/game.pid; do
    kill -9 "$(cat "$pid_file" 2>/dev/null)" 2>/dev/null || true
  done
  cleanup
}
trap stop_lanes EXIT
start_x
LANES=8
RUNS_PER_LANE=25
DELAY_US=10000
# A save with its ~22 file calls, each held twice DELAY_US, takes about half a second;
# the kills are spread a little beyond that, so that some saves also run to their end.
KILL_WITHIN_MS=560

temporaries() {
  find "$1" -name '.autosave.sud.*.tmp' | wc -l
}

# Waits for the window of the lane's game; says which game and run did not show one.
lane_window() {
  poll _game_shows "$1" && return 0
  echo "FAIL run $2: the window of game $1 did not appear within $WAIT_SECONDS s (no kill was made)"
  return 1
}

# Runs one lane; prints one line per run: the outcome, and the file call the kill hit. A
# failure prints "FAIL run N: the check that failed" and ends the lane.
lane() {
  local number=$1 dir=$WORK/lane$1 run pid status boards before after outcome point
  RANDOM=$((number * 7919 + 17))
  mkdir -p "$dir"
  trap 'kill -9 "$(cat "$dir/game.pid" 2>/dev/null)" 2>/dev/null || true' EXIT
  ln "$GAME_DIR/velkaro" "$dir/velkaro"
  for run in $(seq "$RUNS_PER_LANE"); do
    boards=$(random_board)
    printf 'hand-made %s\n%s\n' "$run" "${boards% *}" >"$dir/previous"
    saved_autosave "$dir" "${boards#* }" >"$dir/new"
    cp "$dir/previous" "$dir/autosave.sud"
    before=$(temporaries "$dir")
    (cd "$dir" && exec ./velkaro) >>"$dir/game.log" 2>&1 &
    pid=$!
    echo "$pid" >"$dir/game.pid"
    lane_window "$pid" "$run" || return 1
    slow_file_calls "$pid" "$DELAY_US" "$dir/strace.log"
    kill -TERM "$pid"
    sleep "$(printf '0.%03d' $((RANDOM % KILL_WITHIN_MS)))"
    kill -KILL "$pid" 2>/dev/null || true
    status=0
    wait "$pid" 2>/dev/null || status=$?
    rm "$dir/game.pid"
    wait "$SLOW_IO_PID" || true
    after=$(temporaries "$dir")
    if cmp -s "$dir/autosave.sud" "$dir/previous"; then
      outcome=previous
    elif cmp -s "$dir/autosave.sud" "$dir/new"; then
      outcome=new
    else
      echo "FAIL run $run: the autosave is neither the previous position nor the new one:"
      od -c "$dir/autosave.sud" 2>&1 | head -5
      return 1
    fi
    if [ "$status" = 0 ] && [ "$after" != 0 ]; then
      echo "FAIL run $run: the save ran to its end and $after temporary files are left"
      return 1
    fi
    if [ "$after" -gt $((before + 1)) ]; then
      echo "FAIL run $run: one save left $((after - before)) temporary files"
      return 1
    fi
    if [ "$status" != 0 ] && [ "$status" != 137 ]; then
      echo "FAIL run $run: the game ended with status $status"
      return 1
    fi
    # The last file call strace saw: cut short if it never returned.
    point=$({ grep -v '^[-+]' "$dir/strace.log" || true; } | tail -1 |
      sed -E 's/^([a-z0-9]+)\(.*<unfinished \.\.\.>.*/before-\1/; s/^([a-z0-9]+)\(.*/after-\1/')
    [ "$status" = 0 ] && point=ended
    echo "$outcome $((after > before)) ${point:-before-any}"
  done
  # A last save, left to finish, takes every temporary file away.
  cp "$dir/previous" "$dir/autosave.sud"
  (cd "$dir" && exec ./velkaro) >>"$dir/game.log" 2>&1 &
  pid=$!
  echo "$pid" >"$dir/game.pid"
  lane_window "$pid" last || return 1
  kill -TERM "$pid"
  wait "$pid" || { echo "FAIL: the last save ended with status $?"; return 1; }
  rm "$dir/game.pid"
  cmp -s "$dir/autosave.sud" "$dir/new" || { echo "FAIL: the last save is not in the file"; return 1; }
  after=$(temporaries "$dir")
  [ "$after" = 0 ] || { echo "FAIL: $after temporary files outlive a save"; return 1; }
}

lanes=()
for number in $(seq "$LANES"); do
  { lane "$number" && echo ok >"$WORK/lane$number.status"; } >"$WORK/lane$number.out" \
    2>"$WORK/lane$number.err" &
  lanes+=($!)
  _pids+=($!)
done
failed=0
for pid in "${lanes[@]}"; do
  wait "$pid" || failed=1
done
cat "$WORK"/lane*.out >"$WORK/runs"
# What each failed lane says, and its games' output. A helper of lib.sh that fails (strace
# that cannot attach) says so on the lane's error output, during the run after the last.
failures=()
for number in $(seq "$LANES"); do
  out=$WORK/lane$number.out
  message=$({ grep -h -A5 '^FAIL' "$out" "$WORK/lane$number.err" || true; } |
    sed "s/^FAIL: /FAIL run $(($(grep -vc '^FAIL' "$out") + 1)): /")
  if [ -z "$message" ] && ! grep -qs '^ok$' "$WORK/lane$number.status"; then
    message="FAIL: the lane stopped before its end"
  fi
  [ -n "$message" ] || continue
  first=${message%%$'\n'*}
  failures+=("lane $number, ${first#FAIL }")
  echo "lane $number: $message" >&2
  sed "s/^/lane $number game: /" "$WORK/lane$number/game.log" 2>/dev/null | tail -20 >&2
done
[ "$failed" = 0 ] && [ ${#failures[@]} = 0 ] ||
  fail "${#failures[@]} of $LANES lanes failed; the first: ${failures[0]:-lane without a message}"

total=$(grep -c . "$WORK/runs")
previous=$(grep -c '^previous ' "$WORK/runs" || true)
new=$(grep -c '^new ' "$WORK/runs" || true)
cut=$(awk '$2 == 1' "$WORK/runs" | wc -l)
echo "$total kills: $previous left the previous position, $new the new one; $cut left a temporary file"
echo "where the kills landed: $(awk '{print $3}' "$WORK/runs" | sort | uniq -c | awk '{print $2 "=" $1}' | paste -sd' ')"
[ "$total" = $((LANES * RUNS_PER_LANE)) ] || fail "only $total of $((LANES * RUNS_PER_LANE)) runs were made"
# Otherwise the kills missed the save, and the test would prove nothing.
[ "$previous" -gt 0 ] || fail "no kill came before the new file was in place"
[ "$new" -gt 0 ] || fail "no kill came after the new file was in place"
[ "$cut" -gt 0 ] || fail "no kill came while the temporary file was being written"
echo "kill during save: ok"
