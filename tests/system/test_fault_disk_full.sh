#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# A full disk while the game saves: the error report says "Disk full.", the window stays
# open, the previous autosave is left as it was and no temporary file stays behind; once
# there is room again, the next close saves. Told to end by SIGTERM on a full disk, the
# game says so on its error stream and ends, leaving the previous autosave.
#
# The disk fills up in two ways: a file size limit (prlimit), which fails the write, and an
# ENOSPC injected into the flush (strace), as file systems that allocate late report it.
source "$(dirname "$0")/lib.sh"
export XDG_CONFIG_HOME=$WORK/config
start_x

AUTOSAVE=$GAME_DIR/autosave.sud
# Smaller than any autosave: the first bytes go in, the rest finds no room.
FULL=--fsize=64:unlimited

# A hand-made autosave whose first cell is empty and not given, so that the player can type
# a digit there; PREVIOUS is its bytes and NEW those of the position with a 7 in that cell.
prepare_autosave() {
  local boards old new
  boards=$(random_board)
  old=${boards% *}
  new=${boards#* }
  [ "${old:0:1}" = "*" ] && old=${old:2} new=${new:2} || old=${old:1} new=${new:1}
  printf 'hand-made\n.%s\n' "$old" >"$AUTOSAVE"
  cp "$AUTOSAVE" "$WORK/previous"
  saved_autosave "$GAME_DIR" "7$new" >"$WORK/new"
}

temporaries() {
  find "$GAME_DIR" -name '.autosave.sud.*.tmp' | wc -l
}

no_temporaries() {
  [ "$(temporaries)" = 0 ]
}

previous_intact() {
  cmp -s "$AUTOSAVE" "$WORK/previous" || fail "$1: the previous autosave was changed: $(od -c "$AUTOSAVE" | head -3)"
  # The save during play may be trying the full disk again just now: its temporary file
  # must be gone once it gives up.
  poll -t 10 no_temporaries || fail "$1: a temporary file is left behind"
}

wait_box_gone() {
  poll no_box || fail "the error box did not go"
}

# Starts the game; with "limit" under the file size limit, with "flush" with every flush of
# its main thread failing for want of room.
start_full() {
  RUNNER=()
  [ "$1" = limit ] && RUNNER=(prlimit "$FULL")
  (cd "$GAME_DIR" && exec "${RUNNER[@]}" ./velkaro) > >(cat >"$WORK/game.log") 2>&1 &
  GAME_PID=$!
  _pids+=("$GAME_PID")
  MAIN=$(wait_main_window)
  if [ "$1" = flush ]; then
    strace -qq -p "$GAME_PID" -o /dev/null -e trace=fsync -e inject=fsync:error=ENOSPC &
    FAULT_PID=$!
    _pids+=("$FAULT_PID")
    wait_traced "$GAME_PID"
  fi
}

make_room() {
  if [ "$1" = limit ]; then
    prlimit --pid "$GAME_PID" --fsize=unlimited
  else
    kill "$FAULT_PID"
    wait "$FAULT_PID" || true
  fi
}

for fault in limit flush; do
  prepare_autosave
  start_full "$fault"
  press "$MAIN" 7
  for attempt in 1 2; do
    press "$MAIN" alt+F4
    box=$(wait_error_box "Disk full.")
    still_running || fail "$fault: the game ended although its autosave was not written"
    main_window_shows || fail "$fault: the main window closed"
    previous_intact "$fault, close $attempt"
    press "$box" Return
    wait_box_gone
  done
  make_room "$fault"
  press "$MAIN" alt+F4
  wait_exit
  cmp -s "$AUTOSAVE" "$WORK/new" || fail "$fault: with room again, the close did not save: $(od -c "$AUTOSAVE" | head -3)"
  [ "$(temporaries)" = 0 ] || fail "$fault: a temporary file is left behind"
  echo "disk full ($fault): ok"
done

# Told to end while the disk is full.
prepare_autosave
(cd "$GAME_DIR" && exec prlimit "$FULL" ./velkaro) 2> >(cat >"$WORK/terminated.err") &
GAME_PID=$!
_pids+=("$GAME_PID")
wait_main_window >/dev/null
kill -TERM "$GAME_PID"
wait_exit
previous_intact "SIGTERM"
poll grep -qx 'velkaro: Disk full.' "$WORK/terminated.err" || true
grep -qx 'velkaro: Disk full.' "$WORK/terminated.err" || fail "SIGTERM: the failure was not reported: $(cat "$WORK/terminated.err")"
echo "disk full (SIGTERM): ok"
