# Shared by the system tests: a private X server, a fresh folder with a copy of the game,
# and ways to wait for what a player would see. Source it; the test gets:
#   VELKARO   the built program (first argument of the test)
#   GAME_DIR  a fresh folder holding a copy of it, as a player would install it
#   DISPLAY   a private Xvfb display, with openbox when WITH_WM=1
# Everything is torn down when the test exits.
set -euo pipefail

VELKARO=$(readlink -f "$1")
shift || true
WORK=$(mktemp -d /tmp/velkaro-system-XXXXXX)
GAME_DIR=$WORK/game
mkdir -p "$GAME_DIR"
cp "$VELKARO" "$GAME_DIR/velkaro"
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

_pids=()
cleanup() {
  local pid
  for pid in "${_pids[@]}"; do
    kill -9 "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  chmod -R u+w "$WORK" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb on a free display and, with WITH_WM=1, openbox on it.
start_x() {
  local fd_file=$WORK/display
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fd_file" >"$WORK/xvfb.log" 2>&1 &
  _pids+=($!)
  local i
  for i in $(seq 100); do
    [ -s "$fd_file" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(tr -d '\n' <"$fd_file")"
  if [ "${WITH_WM:-0}" = 1 ]; then
    openbox >"$WORK/openbox.log" 2>&1 &
    _pids+=($!)
    for i in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
      sleep 0.05
    done
  fi
}

# Starts the game from its folder; GAME_PID is its process.
start_game() {
  (cd "$GAME_DIR" && exec ./velkaro "$@") >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  _pids+=("$GAME_PID")
}

# Waits until a visible window with this exact title exists; prints its id.
wait_window() {
  local title=$1 id i
  for i in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  fail "no window titled '$title' appeared"
}

# The visible window titled "Velkaro" that is (or, with "not", is not) the 251 x 285 main window.
_find_velkaro() {
  local want=$1 id size
  for id in $(xdotool search --onlyvisible --name '^Velkaro$' 2>/dev/null); do
    size=$(xwininfo -id "$id" 2>/dev/null | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
    if { [ "$want" = main ] && [ "$size" = 251x285 ]; } || { [ "$want" = not ] && [ "$size" != 251x285 ] && [ "$size" != x ]; }; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

wait_main_window() {
  local i
  for i in $(seq 200); do
    _find_velkaro main && return 0
    sleep 0.05
  done
  fail "the main window did not appear"
}

wait_welcome_box() {
  local i
  for i in $(seq 200); do
    _find_velkaro not && return 0
    sleep 0.05
  done
  fail "the welcome box did not appear"
}

# Sends keys (xdotool key syntax) to a window, through the X server's test extension, as
# a keyboard would.
press() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key --delay 30 "$@"
}

# Waits until no visible window with this title is left.
wait_no_window() {
  local title=$1 i
  for i in $(seq 200); do
    xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  fail "the window titled '$title' is still there"
}

wait_exit() {
  local pid=${1:-$GAME_PID} i
  for i in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.05
  done
  fail "the game did not end"
}

# The colour of one screen pixel as "r,g,b".
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# The main window's top-left corner on the screen, as "x y".
window_origin() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
}

board_line() {
  sed -n '2p' "$GAME_DIR/autosave.sud" | tr -d '\r'
}
