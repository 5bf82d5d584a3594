# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034,SC2153 # the variables are lib.sh's and the scripts'
# The display servers of a system test: a private Xvfb, with openbox on it when WITH_WM=1,
# or Weston's headless compositor; all are ended when the test exits.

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
    local probe framed=0
    for _ in 1 2 3 4; do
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

# Starts Weston's headless compositor (software rendering, no X server) and points
# WAYLAND_DISPLAY at it; Qt then runs on its Wayland platform. Weston's log is
# $WORK/weston.log; with --debug it lets weston-screenshooter take pictures of the screen.
start_weston() {
  local socket=velkaro-test pid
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

# Ends the X server (and the window manager) that start_x began, or Weston.
stop_x() {
  local pid
  for pid in "${_x_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  _x_pids=()
}
