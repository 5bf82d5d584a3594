#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Installs what the benchmarks need, makes a Release build in the folder given
# (build-bench/ by default), runs the benchmarks (start-up against its floors, on X11 and,
# where the MinGW compilers and Wine are installed, under Wine from the Windows build of
# scripts/windows; the installed launcher against the game it starts; the first commands
# after start-up, files, keys against a bare line
# editor, binary) and leaves their raw output in its results/, as lines of key=value, for
# bench/report.py.
#   bench/run.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
results=$build/results
startup_runs=41
launcher_runs=9
first_use_runs=7
key_events=100000
key_rounds=3

source scripts/packages.sh
velkaro_install "${VELKARO_RUN_PACKAGES[@]}" "${VELKARO_BENCH_PACKAGES[@]}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELKARO_TESTS=OFF -DVELKARO_BENCH=ON
cmake --build "$build" -j"${VELKARO_JOBS:-$(nproc)}" --target velkaro velkaro-floor velkaro-text-floor \
  velkaro-mapwait velkaro-files-bench velkaro-keys-bench velkaro-keys-floor \
  velkaro-first-use-bench velkaro-launcher
rm -rf "$results"
mkdir -p "$results"

# The tree, the settings and the machine that the figures belong to.
{
  echo "commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
  echo "changes=$(git status --porcelain -- src bench 2>/dev/null | wc -l)"
  echo "date=$(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "startup_runs=$startup_runs"
  echo "launcher_runs=$launcher_runs"
  echo "first_use_runs=$first_use_runs"
  echo "key_events=$key_events"
  echo "key_rounds=$key_rounds"
  echo "cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
  echo "cores=$(nproc)"
  echo "memory_kib=$(awk '/^MemTotal/ {print $2}' /proc/meminfo)"
  echo "system=$(. /etc/os-release && echo "$PRETTY_NAME")"
  echo "kernel=$(uname -r)"
  echo "qt=$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo unknown)"
  echo "compiler=$(c++ --version | head -n 1)"
  echo "filesystem=$(findmnt -no FSTYPE,OPTIONS --target "$build" 2>/dev/null || echo unknown)"
} >"$results/run.txt"

echo "== start-up"
bench/startup.sh "$build/game/velkaro" "$build/bench/velkaro-text-floor" \
  "$build/bench/velkaro-floor" "$build/bench/velkaro-mapwait" "$startup_runs" \
  "$results/startup.txt" "$results/maps"
echo "== launcher"
bench/launcher.sh "$build" "$build/bench/velkaro-mapwait" "$launcher_runs" "$results/launcher.txt"
if command -v wine >/dev/null && command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "== start-up under Wine"
  scripts/windows
  bench/wine.sh build-windows/velkaro-*-windows-x64/ build-windows/bench/windows \
    "$build/bench/velkaro-mapwait" "$startup_runs" "$results/wine.txt"
else
  echo "== start-up under Wine: skipped, no MinGW compilers or Wine (scripts/windows installs them)"
fi
echo "== first commands"
bench/firstuse.sh "$build/bench/velkaro-first-use-bench" "$first_use_runs" \
  "$results/firstuse.txt"
echo "== files"
"$build/bench/velkaro-files-bench" --work "$build/files-work" --runs 5 >"$results/files.txt"
rm -rf "$build/files-work"
echo "== keys"
XDG_RUNTIME_DIR=$(mktemp -d /tmp/velkaro-keys-runtime-XXXXXX)
export XDG_RUNTIME_DIR
for round in $(seq "$key_rounds"); do
  "$build/bench/velkaro-keys-bench" --events "$key_events" --blocks 10 \
    >"$results/keys.$round.txt"
  "$build/bench/velkaro-keys-floor" --events "$key_events" --blocks 10 \
    >"$results/keys-floor.$round.txt"
done
rm -rf "$XDG_RUNTIME_DIR"
echo "== binary"
strip -o "$results/velkaro.stripped" "$build/game/velkaro"
{
  echo "stripped_bytes=$(stat -c %s "$results/velkaro.stripped")"
  echo "unstripped_bytes=$(stat -c %s "$build/game/velkaro")"
  readelf -d "$build/game/velkaro" | sed -n 's/.*Shared library: \[\([^]]*\)\].*/needed=\1/p'
} >"$results/binary.txt"
