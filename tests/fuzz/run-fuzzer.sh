#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Runs the .sud reader fuzzer from the seed corpus for a number of seconds and tells how
# many inputs it tried. New inputs and any failing one go to the work folder; with --fresh
# the folder starts empty and the run is seeded, so that a test run does not depend on
# earlier ones.
#   run-fuzzer.sh [--fresh] FUZZER SECONDS WORK_DIR
set -euo pipefail
fresh=0
if [ "${1:-}" = --fresh ]; then
  fresh=1
  shift
fi
fuzzer=$(readlink -f "$1")
seconds=$2
work=$3
here=$(dirname "$(readlink -f "$0")")
options=()
if [ "$fresh" = 1 ]; then
  rm -rf "$work"
  options+=(-seed=1)
fi
mkdir -p "$work/corpus" "$work/failures"
log=$work/fuzz.log
status=0
# A slow input counts as a failure too: the reader must never take long over one file.
"$fuzzer" "${options[@]}" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -dict="$here/sud.dict" -artifact_prefix="$work/failures/" \
  "$work/corpus" "$here/corpus" >"$log" 2>&1 || status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
corpus=$(find "$work/corpus" -type f | wc -l)
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  echo "fuzzing failed after ${runs:-?} inputs; the failing input is in $work/failures/" >&2
  exit 1
fi
echo "fuzzed ${runs:-?} inputs in ${time:-$seconds} s, no failure; $corpus new inputs kept in $work/corpus"
