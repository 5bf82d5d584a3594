# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034,SC2153 # the variables are lib.sh's and the scripts'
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
  timeout 30 /usr/bin/python3 "$SYSTEM_TESTS/atspi_view.py" "$@"
}

# Records what the game tells a screen reader into the file, until stop_listening.
start_listening() {
  : >"$1"
  /usr/bin/python3 "$SYSTEM_TESTS/atspi_view.py" listen >"$1" 2>&1 &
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
