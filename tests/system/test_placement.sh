#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The welcome box and the About box first show centred on the screen, frame included, with
# a window manager and without; the About box is a fixed dialog of the main window that
# does not stay minimised. The second showing of the About box opens where it was left.
source "$(dirname "$0")/lib.sh"

# The outermost window around a client (its frame under a window manager): "x y w h".
outer_geometry() {
  local id=$1 parent root
  root=$(($(xwininfo -root | awk '/Window id/{print $4}')))
  while parent=$(($(xwininfo -children -id "$id" | awk '/Parent window id/{print $4}'))) &&
        [ "$parent" != "$root" ]; do
    id=$parent
  done
  xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# Waits until the window's frame is centred on the 1024 x 768 screen.
_is_centred() {
  local x y w h
  read -r x y w h < <(outer_geometry "$1")
  [ "$x $y" = "$(((1024 - w) / 2)) $(((768 - h) / 2))" ]
}
wait_centred() {
  poll _is_centred "$2" && return 0
  fail "$1 at $(outer_geometry "$2") (x y width height) is not centred on the screen"
}

_about_is_viewable() {
  xwininfo -id "$about" | grep -q 'Map State: IsViewable'
}

for WITH_WM in 0 1; do
  start_x
  echo "window manager: $WITH_WM"
  rm -f "$GAME_DIR/autosave.sud"
  start_game
  welcome=$(wait_welcome_box)
  wait_centred "the welcome box (window manager: $WITH_WM)" "$welcome"
  press "$welcome" Return
  main=$(wait_main_window)
  # The menu is opened on the bottom row, below where the About box shows.
  read -r x y < <(cell_point "$main" 4 8)
  open_menu "$x" "$y" >/dev/null
  choose a
  about=$(wait_window About)
  wait_centred "the About box (window manager: $WITH_WM)" "$about"

  hints=$(xprop -id "$about")
  grep -q '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG' <<<"$hints" ||
    fail "the About box is no dialog: $(grep _NET_WM_WINDOW_TYPE <<<"$hints")"
  [ "$(($(sed -n 's/^WM_TRANSIENT_FOR(WINDOW): window id # //p' <<<"$hints")))" = "$main" ] ||
    fail "the About box is not transient for the main window"
  grep -q 'program specified minimum size: 249 by 198' <<<"$hints" &&
    grep -q 'program specified maximum size: 249 by 198' <<<"$hints" ||
    fail "the About box can be resized: $(grep -A5 WM_NORMAL_HINTS <<<"$hints")"
  # Motif hints: it can be moved and closed, not minimised or maximised, and shows no such
  # buttons. (The size hints above already keep it from being resized.)
  read -r _ functions decorations _ < <(sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = //p' <<<"$hints" | tr -d ',')
  [ "$((functions & 0x3d))" = $((0x24)) ] ||
    fail "the About box does not offer moving and closing only: functions $functions"
  [ "$((decorations & 0x61))" = 0 ] ||
    fail "the About box asks for minimise or maximise buttons: decorations $decorations"
  if [ "$WITH_WM" = 1 ]; then
    allowed=$(grep _NET_WM_ALLOWED_ACTIONS <<<"$hints")
    [[ "$allowed" != *MAXIMIZE* && "$allowed" != *RESIZE* ]] ||
      fail "the window manager offers to resize the About box: $allowed"
    # Openbox offers to minimise any dialog; the box comes straight back.
    xdotool windowminimize "$about"
    wait_until "the About box stayed minimised" _about_is_viewable
    main_window_shows || fail "the main window stayed hidden with the About box"
    # Moved by its title bar, the box opens at its new place the next time.
    xdotool windowmove "$about" 100 120
    sleep 0.3
    moved=$(outer_geometry "$about")
  else
    moved=$(outer_geometry "$about")
  fi
  press "$about" Return
  wait_no_window About
  open_menu "$x" "$y" >/dev/null
  choose a
  about=$(wait_window About)
  sleep 0.3
  [ "$(outer_geometry "$about")" = "$moved" ] ||
    fail "the second About box is at $(outer_geometry "$about"), where it was left: $moved"
  press "$about" Return
  wait_no_window About
  quit_by_menu "$main"
  stop_x
done
echo "placement: ok"
