#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The borderless window under a window manager (openbox) and without one: a right click on
# the board opens the menu with its corner at the pointer; a left drag on the header or the
# black ground moves the window with the pointer, one on the board does not; Alt+F4 closes
# the window and writes the autosave. The window gives the window manager its icon in 32 and
# 64 pixels.
source "$(dirname "$0")/lib.sh"

# The sizes of the icons that a window gives the window manager (_NET_WM_ICON holds the
# width, the height and the pixels of each in turn), as "32x32 64x64".
icon_sizes() {
  xprop -id "$1" -notype -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON | sed 's/^[^=]*=//' |
    tr -d ' ' | tr ',' '\n' | awk '{ value[NR] = $1 }
      END {
        for (i = 1; i < NR; i += 2 + value[i] * value[i + 1]) {
          printf "%s%dx%d", sep, value[i], value[i + 1]
          sep = " "
        }
      }'
}

# Drags with the left button from a point of the window by an offset, in small steps as a
# hand would; prints how far the window went, as "dx dy".
drag() {
  local window=$1 x y ox oy step
  read -r ox oy < <(window_origin "$window")
  x=$((ox + $2))
  y=$((oy + $3))
  xdotool mousemove "$x" "$y" mousedown 1
  # The first steps are single pixels: the move begins where the program finds the pointer
  # when it handles the press, which may be a step or two later.
  for step in 1 2 3 4 5; do
    xdotool mousemove_relative 1 1
    sleep 0.02
  done
  for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((x + 5 + step * ($4 - 5) / 10)) $((y + 5 + step * ($5 - 5) / 10))
    sleep 0.02
  done
  xdotool mouseup 1
  local nx ny
  for _ in $(seq 20); do
    read -r nx ny < <(window_origin "$window")
    [ "$nx $ny" != "$ox $oy" ] && break
    sleep 0.05
  done
  echo "$((nx - ox)) $((ny - oy))"
}

near() {
  local d=$(($1 - $2))
  [ "${d#-}" -le 5 ]
}

# surface, point in the window, drag offset, whether the window follows
drags=(
  "title 150 17 120 -90 yes"
  "logo 30 17 -80 60 yes"
  "header-picture 245 30 60 100 yes"
  "black-ground-left 4 150 -100 -40 yes"
  "black-ground-bottom 125 280 90 -120 yes"
  "board 100 100 60 60 no"
)

for wm in 0 1; do
  label=$([ "$wm" = 1 ] && echo "with openbox" || echo "without a window manager")
  WITH_WM=$wm start_x
  start_centred_on_empty_board "$label"
  sizes=$(icon_sizes "$main")
  [ "$sizes" = "32x32 64x64" ] || fail "the window's icons are $sizes, not 32x32 64x64 ($label)"

  # The menu opens at the pointer; the window stays where it is.
  read -r x y < <(cell_point "$main" 6 2)
  origin=$(window_origin "$main")
  read -r mx my _ _ < <(open_menu "$x" "$y")
  [ "$mx $my" = "$x $y" ] || fail "the menu opened at $mx,$my, the pointer was at $x,$y ($label)"
  [ "$(window_origin "$main")" = "$origin" ] || fail "a right click on the board moved the window ($label)"
  xdotool key Escape
  wait_until "Esc did not close the menu ($label)" _menu_count_is 0

  # A right click on the header, a surface that moves the window, opens the menu as well.
  read -r wx wy < <(window_origin "$main")
  read -r mx my _ _ < <(open_menu $((wx + 150)) $((wy + 17)))
  [ "$mx $my" = "$((wx + 150)) $((wy + 17))" ] ||
    fail "a right click on the header opened the menu at $mx,$my ($label)"
  xdotool key Escape
  wait_until "Esc did not close the menu ($label)" _menu_count_is 0

  for case in "${drags[@]}"; do
    read -r surface px py dx dy follows <<<"$case"
    read -r mdx mdy < <(drag "$main" "$px" "$py" "$dx" "$dy")
    if [ "$follows" = yes ]; then
      near "$mdx" "$dx" && near "$mdy" "$dy" ||
        fail "a drag by $dx,$dy on the $surface moved the window by $mdx,$mdy ($label)"
    else
      [ "$mdx $mdy" = "0 0" ] || fail "a drag on the $surface moved the window by $mdx,$mdy ($label)"
    fi
  done

  # The drag on the board selected the cell under the press: a digit goes there.
  press "$main" 5
  expected=$(with_cell "$EMPTY_LINE" 3 2 5)
  wait_board "$main" "$(looks_of_line "$expected")" "a 5 typed after the drags ($label)"
  press "$main" alt+F4
  wait_exit
  [ "$(board_line)" = "$expected" ] || fail "autosave after Alt+F4 ($label): $(board_line)"
  stop_x
done
echo "window: ok"
