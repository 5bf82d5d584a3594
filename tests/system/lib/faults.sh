# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034,SC2153 # the variables are lib.sh's and the scripts'
# Faults: kills during a save, a full disk, two programs on one autosave.

# A random position, printed as two board lines: as a hand-made file might write it (dots
# for empty cells) and as the game writes it (zeros). About one cell in four is given.
random_board() {
  local digit mark old="" new=""
  for _ in $(seq 81); do
    digit=$((RANDOM % 10))
    mark=""
    [ $((RANDOM % 4)) = 0 ] && mark="*"
    if [ "$digit" = 0 ]; then
      old+="$mark."
      new+="${mark}0"
    else
      old+="$mark$digit"
      new+="$mark$digit"
    fi
  done
  echo "$old $new"
}

# The bytes the game saves for this board line into the autosave of this folder.
saved_autosave() {
  printf 'Velkaro Savegame - (%s/autosave.sud)\r\n%s\r\n' "$(readlink -f "$1")" "$2"
}

# Attaches strace to the game's main thread, where it saves, and makes each file call of a
# save wait this many microseconds before it runs and again after, so that a save takes
# long enough to be cut anywhere. Returns once strace holds the game; SLOW_IO_PID is strace.
slow_file_calls() {
  local pid=$1 delay=$2 log=$3
  local calls=newfstatat,access,openat,flock,fchmod,write,fsync,rename,getdents64,unlink
  strace -qq -p "$pid" -o "$log" -e trace="$calls" \
    -e inject="$calls:delay_enter=$delay:delay_exit=$delay" 2>/dev/null &
  SLOW_IO_PID=$!
  wait_traced "$pid"
}

# Waits until a tracer (strace) holds the process.
wait_traced() {
  poll -t 30 _traced "$1" || fail "strace could not attach to the game"
}

_traced() {
  [ "$(awk '/^TracerPid:/{print $2}' "/proc/$1/status" 2>/dev/null)" != 0 ]
}
