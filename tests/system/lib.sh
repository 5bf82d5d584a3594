# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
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
    local keep=${TMPDIR:-/tmp}/velkaro-failure-$(basename "$0" .sh).png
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

# Starts Xvfb on a free display and, with WITH_WM=1, openbox on it.
start_x() {
  local attempt
  # The display is picked at random, away from the low numbers that desktops and other
  # tools take; one that another server holds makes this one end at once, and the next
  # attempt picks another.
  for attempt in $(seq 20); do
    _start_xvfb $((RANDOM % 900 + 100)) && break
    [ "$attempt" = 20 ] && fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  done
  if [ "${WITH_WM:-0}" = 1 ]; then
    openbox >"$WORK/openbox.log" 2>&1 &
    _x_pids+=($!)
    # Openbox announces itself before it takes windows; one mapped in between is lost to
    # it. It is ready once it has framed a window of its own.
    # Under load a probe can be mapped while openbox is still taking over the screen, and
    # then it may stay unframed: such a probe is replaced by a new one.
    local probe try framed=0
    for try in 1 2 3 4; do
      xev -name velkaro-wm-probe >/dev/null 2>&1 &
      probe=$!
      poll -t 20 _probe_framed && framed=1
      kill "$probe" 2>/dev/null || true
      wait "$probe" 2>/dev/null || true
      [ "$framed" = 1 ] && break
    done
    [ "$framed" = 1 ] || fail "openbox did not frame a window: $(cat "$WORK/openbox.log")"
  fi
}

_probe_framed() {
  xwininfo -children -name velkaro-wm-probe 2>/dev/null | grep -q 'Parent window id:' &&
    ! xwininfo -children -name velkaro-wm-probe 2>/dev/null | grep -q 'Parent window id:.*(the root window)'
}

_start_xvfb() {
  local display=$1 pid
  [ -e "/tmp/.X$display-lock" ] && return 1
  # Without -noreset the server resets whenever its last client leaves, as the probe below
  # or any xwininfo of the test does, and a game that connects during the reset is turned
  # away ("could not connect to display").
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
  pid=$!
  poll -t 30 _xvfb_settled "$display" "$pid" || true
  if _xvfb_serves "$display" "$pid"; then
    export DISPLAY=":$display"
    _x_pids+=("$pid")
    return 0
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  return 1
}

# Whether this server answers on the display, its pid in the display's lock (one that
# found the display taken ends, and the lock is another's).
_xvfb_serves() {
  local display=$1 pid=$2
  _running "$pid" &&
    DISPLAY=":$display" xset q >/dev/null 2>&1 &&
    [ "$(tr -d ' \n' <"/tmp/.X$display-lock" 2>/dev/null)" = "$pid" ]
}

# Whether the server has either come up or ended.
_xvfb_settled() {
  ! _running "$2" || _xvfb_serves "$@"
}

# Whether a process runs; one that has ended but is not yet waited for does not.
_running() {
  local state
  read -r _ _ state _ 2>/dev/null <"/proc/$1/stat" && [ "$state" != Z ]
}

# Starts Weston's headless compositor (software rendering, no X server) and points
# WAYLAND_DISPLAY at it; Qt then runs on its Wayland platform. Weston's log is
# $WORK/weston.log; with --debug it lets weston-screenshooter take pictures of the screen.
start_weston() {
  local socket=velkaro-test i pid
  unset DISPLAY
  export QT_QPA_PLATFORM=wayland
  weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --idle-time=0 \
    --socket="$socket" --debug --log="$WORK/weston.log" >"$WORK/weston.out" 2>&1 &
  pid=$!
  _x_pids+=("$pid")
  poll _weston_settled "$pid" "$socket" || fail "weston did not start: $(cat "$WORK/weston.log")"
  _running "$pid" || fail "weston ended: $(cat "$WORK/weston.log" "$WORK/weston.out")"
  export WAYLAND_DISPLAY=$socket
}

# Whether Weston has either ended or come up with its shell.
_weston_settled() {
  ! _running "$1" && return 0
  [ -S "$XDG_RUNTIME_DIR/$2" ] && grep -q "launching '.*weston-desktop-shell'" "$WORK/weston.log"
}

# Starts the game on an empty board and waits until it shows, centred on the screen, as
# every start does; the label says which setting failed. Sets main.
start_centred_on_empty_board() {
  local label=$1
  write_autosave "$EMPTY_LINE"
  start_game
  main=$(wait_main_window)
  wait_board "$main" "$(looks_of_line "$EMPTY_LINE")" "the start $label"
  [ "$(window_origin "$main")" = "386 241" ] || fail "the window is not centred $label: $(window_origin "$main")"
}

# Ends the X server (and the window manager) that start_x began, or Weston.
stop_x() {
  local pid
  for pid in "${_x_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  _x_pids=()
}

# Writes the autosave that the next start reads: a board line of 81 cell codes.
write_autosave() {
  printf 'Velkaro Savegame - (%s)\r\n%s\r\n' "$GAME_DIR/autosave.sud" "$1" >"$GAME_DIR/autosave.sud"
}

# Starts the game from its folder; GAME_PID is its process. With AS_NOBODY=1 it runs as an
# unprivileged user, for whom file permissions hold.
start_game() {
  local runner=()
  if [ "${AS_NOBODY:-0}" = 1 ] && [ "$(id -u)" = 0 ]; then
    local home=$WORK/home-nobody
    (own_home "$home" && chown -R nobody:nogroup "$home")
    runner=(env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
      XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state"
      XDG_RUNTIME_DIR="$home/runtime" setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  fi
  (cd "$GAME_DIR" && exec "${runner[@]}" ./velkaro "$@") >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  _pids+=("$GAME_PID")
}

# The viewable windows with this exact title, one "id width height x y" a line (x and y on
# the screen). Works with a window manager's frames around them and without.
windows_titled() {
  local title=$1 id size x y
  xwininfo -root -tree 2>/dev/null |
    awk -v want="\"$title\":" '{ rest = substr($0, index($0, $1) + length($1) + 1) }
      index(rest, want) == 1 { print $1, $(NF - 1) }' |
    while read -r id size; do
      xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
      read -r x y < <(xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
      echo "$((id)) ${size%%+*}" "$x" "$y" | sed 's/x/ /'
    done
}

_is_popup() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes'
}

# Waits until a visible window with this exact title exists (not a popup menu); prints its id.
wait_window() {
  poll _find_titled "$1" || fail "no window titled '$1' appeared"
}

_find_titled() {
  local id w h x y
  while read -r id w h x y; do
    _is_popup "$id" || { echo "$id"; return 0; }
  done < <(windows_titled "$1")
  return 1
}

# The game's windows titled "Velkaro": the 251 x 285 main window ("main") or one of its
# message boxes, the welcome text and the error report ("box"). Menus are neither.
_find_velkaro() {
  local want=$1 id w h x y
  while read -r id w h x y; do
    _is_popup "$id" && continue
    if { [ "$want" = main ] && [ "${w}x$h" = 251x285 ]; } ||
       { [ "$want" = not ] && [ "${w}x$h" != 251x285 ]; }; then
      echo "$id"
      return 0
    fi
  done < <(windows_titled Velkaro)
  return 1
}

wait_main_window() {
  poll _find_velkaro main || fail "the main window did not appear"
}

# A message box of the game: the welcome text or the error report.
wait_box() {
  poll _find_velkaro not || fail "no message box titled 'Velkaro' appeared"
}

wait_welcome_box() {
  local box
  box=$(wait_box)
  box_says "$box" "Welcome To Velkaro!" || fail "the box is not the welcome text: $(box_text "$box")"
  echo "$box"
}

wait_error_box() {
  local box
  box=$(wait_box)
  box_says "$box" "$1" || fail "expected an error box saying '$1', it says: $(box_text "$box")"
  echo "$box"
}

no_box() {
  ! _find_velkaro not >/dev/null
}

# The text of a message box, read off the screen.
box_text() {
  local image=$WORK/box.png
  import -window "$1" "$image"
  convert "$image" -resize 400% -colorspace Gray -threshold 50% "$WORK/box-large.png"
  tesseract "$WORK/box-large.png" - 2>/dev/null | tr -s ' \n' ' '
}

# Whether the box shows this text; blanks do not count, as reading them off the screen is
# the least certain part.
box_says() {
  local seen wanted
  seen=$(box_text "$1" | tr -d ' ')
  wanted=$(echo "$2" | tr -d ' ')
  [[ "$seen" == *"$wanted"* ]]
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
  poll _no_window_titled "$1" || fail "the window titled '$1' is still there"
}

_no_window_titled() {
  [ -z "$(windows_titled "$1")" ]
}

# Waits for the game to end and checks that it ended normally (a sanitizer's report at the
# end would not).
wait_exit() {
  local pid=${1:-$GAME_PID} status=0
  poll _running_not "$pid" || fail "the game did not end"
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "the game ended with status $status"
}

_running_not() {
  ! _running "$1"
}

still_running() {
  kill -0 "${1:-$GAME_PID}" 2>/dev/null
}

# The colour of one screen pixel as "r,g,b".
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# The main window's top-left corner on the screen, as "x y".
window_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'
}

# The screen point at the middle of a cell: window, column, row.
cell_point() {
  local x y
  read -r x y < <(window_origin "$1")
  echo "$((x + 9 + 26 * $2 + 12)) $((y + 42 + 26 * $3 + 12))"
}

board_line() {
  sed -n '2p' "$GAME_DIR/autosave.sud" | tr -d '\r'
}

# What the board shows, cell by cell, read from the main window's pixels: nine rows of
# nine, separated by "|"; "." an empty cell, "p" a player's digit (maroon), "g" a given
# one (black), "e" the open cell editor (white), "?" anything else. The outer two pixels
# of each cell, where the focus rectangle goes, are left out.
board_looks() {
  import -window "$1" "$WORK/board.png"
  convert "$WORK/board.png" -crop 234x234+9+42 +repage -depth 8 rgb:- | od -An -v -tu1 -w3 | awk '
    {
      x = (NR - 1) % 234; y = int((NR - 1) / 234); ox = x % 26; oy = y % 26
      if (ox < 2 || ox > 22 || oy < 2 || oy > 22) next
      c = int(y / 26) * 9 + int(x / 26)
      rgb = $1 "," $2 "," $3
      if (rgb == "0,0,0") black[c]++
      else if (rgb == "128,0,0") maroon[c]++
      else if (rgb == "255,255,255") white[c]++
      else if (rgb != "255,251,240") other[c]++
    }
    END {
      for (c = 0; c < 81; c++) {
        if (white[c] > 100) s = "e"
        else if (black[c] >= 5) s = "g"
        else if (maroon[c] >= 5) s = "p"
        else if (other[c] == 0) s = "."
        else s = "?"
        out = out s
        if (c % 9 == 8 && c < 80) out = out "|"
      }
      print out
    }'
}

# What the board should show for a board line of the file format.
looks_of_line() {
  echo "$1" | sed -E 's/\*[1-9]/g/g; s/\*0/./g; s/[1-9]/p/g; s/0/./g; s/(.{9})/\1|/g; s/\|$//'
}

_board_is() {
  [ "$(board_looks "$1")" = "$2" ]
}

# Waits until the board shows this picture (as board_looks gives it).
wait_board() {
  local window=$1 expected=$2
  poll _board_is "$window" "$expected" && return 0
  fail "the board shows $(board_looks "$window"), expected $expected${3:+ ($3)}"
}

# A fingerprint of the pixels of a region of a window: window, x, y, width, height.
region_sum() {
  import -window "$1" "$WORK/region.png"
  convert "$WORK/region.png" -crop "$4x$5+$2+$3" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# The title text box in the header.
header_sum() {
  region_sum "$1" 65 10 177 16
}

# The title in the header, read off the screen.
header_text() {
  import -window "$1" "$WORK/header.png"
  # Only the black of the bold title is kept: the header picture behind it misleads the reader.
  convert "$WORK/header.png" -crop 177x16+65+10 +repage -fuzz 50% -fill white +opaque black \
    -bordercolor white -border 10 -resize 400% -colorspace Gray "$WORK/header-large.png"
  tesseract "$WORK/header-large.png" - --psm 7 2>/dev/null | tr -s ' \n' ' ' | sed 's/ $//'
}

# The viewable popup menus of the game, one "x y width height" a line.
menus() {
  local id w h x y
  while read -r id w h x y; do
    _is_popup "$id" && echo "$x $y $w $h"
  done < <(windows_titled Velkaro)
  return 0
}

_menu_count_is() {
  [ "$(menus | wc -l)" = "$1" ]
}

# Right-clicks at a screen point and waits for the menu; prints its "x y width height".
open_menu() {
  xdotool mousemove "$1" "$2" click 3
  wait_until "no menu opened on a right click at $1,$2" _menu_count_is 1
  menus
}

_menu_count_below() {
  [ "$(menus | wc -l)" -lt "$1" ]
}

_menu_count_above() {
  [ "$(menus | wc -l)" -gt "$1" ]
}

# Chooses from the open menu by access keys (e.g. "f l" for File, Load). A menu takes the
# keyboard a moment after it shows; a key that comes before goes to the main window, where
# a letter is dead, and is pressed again.
choose() {
  local key count attempt took
  for key in "$@"; do
    count=$(menus | wc -l)
    case $key in
      f | g) took=_menu_count_above ;;
      *) took=_menu_count_below ;;
    esac
    for attempt in 1 2 3 4 5; do
      xdotool key "$key"
      poll -t 3 "$took" "$count" && continue 2
    done
    fail "the menu did not take the key '$key'"
  done
}

# Quits through the menu, opened at the middle of the board, and waits for the end.
quit_by_menu() {
  local x y
  read -r x y < <(cell_point "$1" 4 4)
  open_menu "$x" "$y" >/dev/null
  choose q
  wait_exit
}

# Types a file name into the open file dialog of that title and confirms it.
enter_file_name() {
  local dialog
  dialog=$(wait_window "$1")
  xdotool windowfocus --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
  xdotool type --delay 10 "$2"
  xdotool key Return
  wait_no_window "$1"
  # The list of names that the dialog offers while one is typed must go with the dialog:
  # left open, it would swallow the player's next click.
  wait_until "a list of the file dialog stayed open after the dialog closed" _menu_count_is 0
}

numlock_is() {
  xset q | grep -q "Num Lock: *$1"
}

# Sets Num Lock on or off with the Num Lock key, pressed in a window (the server toggles
# the lock only for a key that some window receives).
set_numlock() {
  numlock_is "$2" || press "$1" Num_Lock
  wait_until "Num Lock did not turn $2" numlock_is "$2"
}

# The 81 cell codes of a board line, one a line ("*5", "3", "0", "*0").
cell_codes() {
  echo "$1" | grep -o '\**[^*]'
}

# The board line with the code of one cell replaced: line, column, row, new code.
with_cell() {
  local -a codes
  mapfile -t codes < <(cell_codes "$1")
  codes[$(($3 * 9 + $2))]=$4
  printf '%s' "${codes[@]}"
}

# The board's current cell as the test has moved it; a start puts it top left.
CUR_COL=0
CUR_ROW=0

# Moves the current cell with the arrow keys: window, column, row.
move_to() {
  local keys=() step
  for ((step = CUR_COL; step < $2; step++)); do keys+=(Right); done
  for ((step = CUR_COL; step > $2; step--)); do keys+=(Left); done
  for ((step = CUR_ROW; step < $3; step++)); do keys+=(Down); done
  for ((step = CUR_ROW; step > $3; step--)); do keys+=(Up); done
  [ ${#keys[@]} = 0 ] || press "$1" "${keys[@]}"
  CUR_COL=$2
  CUR_ROW=$3
}

# ---------------------------------------------------------------------------------------
# Faults: kills during a save, a full disk, two programs on one autosave.

# A random position, printed as two board lines: as a hand-made file might write it (dots
# for empty cells) and as the game writes it (zeros). About one cell in four is given.
random_board() {
  local k digit mark old="" new=""
  for k in $(seq 81); do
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

# Waits until the game with this process id shows its window, which it does once it has
# read the autosave and runs its main loop.
wait_game_window() {
  poll _game_shows "$1" || fail "the window of game $1 did not appear"
}

_game_shows() {
  [ -n "$(xdotool search --all --onlyvisible --pid "$1" --name '^Velkaro$' 2>/dev/null)" ]
}

# Attaches strace to the game's main thread, where it saves, and makes each file call of a
# save wait this many microseconds before it runs and again after, so that a save takes
# long enough to be cut anywhere. Returns once strace holds the game; SLOW_IO_PID is strace.
slow_file_calls() {
  local pid=$1 delay=$2 log=$3 i
  local calls=newfstatat,access,openat,flock,fchmod,write,fsync,rename,getdents64,unlink
  strace -qq -p "$pid" -o "$log" -e trace="$calls" \
    -e inject="$calls:delay_enter=$delay:delay_exit=$delay" 2>/dev/null &
  SLOW_IO_PID=$!
  for i in $(seq 6000); do
    [ "$(awk '/^TracerPid:/{print $2}' "/proc/$pid/status" 2>/dev/null)" != 0 ] && return 0
    sleep 0.005
  done
  fail "strace could not attach to the game"
}

# ---------------------------------------------------------------------------------------
# The installed game: a prefix of root's, run by players for whom permissions hold.

# Installs the build (VELKARO_BUILD_DIR) into a fresh prefix owned by root. Sets PREFIX;
# INSTALLED_DIR, the folder of the installed executable; and INSTALLED_PUZZLES, the folder
# of the shipped puzzles.
install_game() {
  PREFIX=$WORK/prefix
  install_into "$PREFIX"
  INSTALLED_DIR=$(dirname "$(find "$PREFIX" -type f -name velkaro ! -path "$PREFIX/bin/*" | head -n 1)")
  [ -x "$INSTALLED_DIR/velkaro" ] || fail "no executable was installed: $(find "$PREFIX")"
  INSTALLED_PUZZLES=$PREFIX/share/velkaro/puzzles
}

# Runs cmake --install of the build into the prefix, as root with the usual umask, or as
# "install_into PREFIX COMMAND..." followed by more commands on the same build: every
# install from a build writes its install_manifest.txt, which the uninstall reads, so they
# take turns.
install_into() {
  local prefix=$1
  shift
  [ -d "${VELKARO_BUILD_DIR:-}" ] || fail "VELKARO_BUILD_DIR does not name the build: '${VELKARO_BUILD_DIR:-}'"
  (umask "${INSTALL_UMASK:-022}" &&
    flock 9 &&
    cmake --install "$VELKARO_BUILD_DIR" --prefix "$prefix" &&
    "${@:-true}") 9>>"$VELKARO_BUILD_DIR/install.lock" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$WORK/install.log")"
}

# Gives the test a home and XDG folders of its own, so that nothing it runs reads or leaves
# settings in the home of whoever runs the tests.
private_home() {
  export HOME=$WORK/home
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
  export XDG_CACHE_HOME=$HOME/.cache XDG_STATE_HOME=$HOME/.local/state
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
}

# The source tree, and where it keeps the shipped puzzles.
SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)
SOURCE_PUZZLES=$SOURCE_DIR/puzzles

# A new player, nobody with a fresh home and XDG folders of its own, its name beginning with
# the word given (or "home"). Sets PLAYER_HOME and
# PLAYER_ENV, the player's environment, in which the installed launcher is on the PATH.
new_player() {
  PLAYER_HOME=$(mktemp -d "$WORK/${1:-home}-XXXXXX")
  mkdir -p -m 700 "$PLAYER_HOME/runtime"
  chown -R nobody:nogroup "$PLAYER_HOME"
  chmod 755 "$PLAYER_HOME"
  PLAYER_ENV=(HOME="$PLAYER_HOME" XDG_RUNTIME_DIR="$PLAYER_HOME/runtime"
    XDG_CONFIG_HOME="$PLAYER_HOME/.config" XDG_CACHE_HOME="$PLAYER_HOME/.cache"
    XDG_STATE_HOME="$PLAYER_HOME/.local/state" PATH="$PREFIX/bin:$PATH")
}

# The command line that runs a program as the player, in the player's environment, with
# XDG_DATA_HOME unset unless given: player_command [NAME=value...]. Sets AS_PLAYER, to be
# followed by the program and its arguments.
player_command() {
  AS_PLAYER=(env -u XDG_DATA_HOME "${PLAYER_ENV[@]}" "$@"
    setpriv --reuid=nobody --regid=nogroup --clear-groups --)
}

# Starts the installed game as the player, by the launcher that the desktop entry names
# (below INSTALL_ROOT, for a tree installed into another root): start_installed
# [NAME=value...]. GAME_PID is the game's process (the launcher becomes it).
start_installed() {
  local entry launcher
  entry=$(find "$PREFIX/share/applications" -name '*.desktop' | head -n 1)
  launcher=$(sed -n 's/^Exec=//p' "$entry")
  [[ $launcher == /* ]] || fail "the desktop entry's Exec is no plain full path: $launcher"
  player_command "$@"
  (cd / && exec "${AS_PLAYER[@]}" "${INSTALL_ROOT:-}$launcher") >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  _pids+=("$GAME_PID")
}

# Assistive technology: a session bus of the test's own, the accessibility bus (AT-SPI)
# that screen readers read, and what a screen reader learns of the game.

# Starts both buses and turns accessibility on, as a screen reader does when it starts.
start_atspi() {
  dbus-daemon --session --nofork --print-address=3 3>"$WORK/session-bus" >"$WORK/dbus.log" 2>&1 &
  _bus_pids+=($!)
  wait_until "the session bus did not start: $(cat "$WORK/dbus.log")" test -s "$WORK/session-bus"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/session-bus")
  export DBUS_SESSION_BUS_ADDRESS
  # Kept off the X server: clients find the bus through the session bus, and an X client
  # that comes and goes makes Xvfb reset under the game's feet.
  env -u DISPLAY /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/atspi.log" 2>&1 &
  _bus_pids+=($!)
  wait_until "the accessibility bus did not start: $(cat "$WORK/atspi.log")" _atspi_bus_up
  dbus-send --session --type=method_call --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true
}

_atspi_bus_up() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1
}

# Ends the buses gently: the launcher takes the accessibility bus down with it.
stop_atspi() {
  local pid index
  for ((index = ${#_bus_pids[@]} - 1; index >= 0; index--)); do
    pid=${_bus_pids[$index]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  _bus_pids=()
  unset DBUS_SESSION_BUS_ADDRESS
}

# What a screen reader learns of the game (see atspi_view.py); the system's Python, which
# has the AT-SPI bindings.
atspi_view() {
  timeout 30 /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_view.py" "$@"
}

# Records what the game tells a screen reader into the file, until stop_listening.
start_listening() {
  : >"$1"
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_view.py" listen >"$1" 2>&1 &
  _listener_pid=$!
  _pids+=("$_listener_pid")
  wait_until "the event listener did not start: $(cat "$1")" grep -q listening "$1"
}

stop_listening() {
  kill "$_listener_pid" 2>/dev/null || true
  wait "$_listener_pid" 2>/dev/null || true
}

_atspi_says() {
  local expected=$1
  shift
  [ "$(atspi_view "$@" 2>/dev/null)" = "$expected" ]
}

# Waits until the answer to the question is exactly the expected text.
wait_atspi() {
  local expected=$1
  shift
  poll _atspi_says "$expected" "$@" && return 0
  fail "a screen reader learns '$(atspi_view "$@" 2>&1)' from '$*', expected '$expected'"
}
