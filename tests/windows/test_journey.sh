#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# A player's journey with the Windows release under Wine: unzipped into an empty folder,
# the first start greets; a digit typed reaches the board and, a moment later, the
# autosave; Shift+F10 opens the menu at the window's top-left corner, the Menu key does
# not; the system's close command writes the autosave beside velkaro.exe, headed with
# the Windows path; the next start restores it without greeting; a second start in the
# folder ends and leaves the one game running; a shipped puzzle loads from the puzzles
# folder through the system's Open dialog and names the header, its given digits bold;
# Save writes the file through the Save dialog; a file that another program holds open,
# and a read-only one, give their error messages and stay as they were.
#   test_journey.sh RELEASE.zip HOLD_FILE.exe
# With WITH_WM=1 the windows run under openbox.

# The shipped puzzle the journey loads, by its name without ".sud".
PUZZLE="1 Beginner 01"

here=$(dirname "$(readlink -f "$0")")
HOLD_FILE=$(readlink -f "$2")
source "$here/../system/lib.sh"
source "$here/wine.sh"
source "$here/windows_game.sh"
# lib.sh copied the zip as if it were the game: the release is unzipped in its place.
rm -f "$GAME_DIR/velkaro"
unzip -q "$VELKARO" -d "$WORK/unzipped"
GAME_DIR=$(echo "$WORK"/unzipped/*)
[ -f "$GAME_DIR/velkaro.exe" ] || fail "the zip holds no velkaro.exe in a folder of its own"
# What a player needs and nothing more: the game and its readme, the libraries it loads,
# the puzzles, and the licences of all of it.
held=$(cd "$GAME_DIR" && find . -type f ! -name '*.sud' | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
expected="Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll README.txt libgcc_s_seh-1.dll \
libstdc++-6.dll libwinpthread-1.dll licences/GCC-runtime.txt licences/MinGW-w64-runtime.txt \
licences/Qt-GPL-3.0.txt licences/Qt-LGPL-3.0.txt licences/Velkaro.txt \
platforms/qwindows.dll styles/qwindowsvistastyle.dll velkaro.exe "
[ "$held" = "$expected" ] || fail "the release holds: $held"
[ "$(find "$GAME_DIR/puzzles" -maxdepth 1 -name '*.sud' | wc -l)" -ge 100 ] ||
  fail "the release lacks the puzzles in its folder puzzles"
# Opened in Explorer, which lists folders first and then files by name (case aside), the
# game and its readme are among the first screenful rather than after the puzzles.
listed=$( (cd "$GAME_DIR" && find . -mindepth 1 -maxdepth 1 -type d; cd "$GAME_DIR" &&
  find . -mindepth 1 -maxdepth 1 -type f | LC_ALL=C sort -f) | sed 's|^\./||')
for name in README.txt velkaro.exe; do
  at=$(grep -n -x -F "$name" <<<"$listed" | cut -d: -f1)
  [ -n "$at" ] && [ "$at" -le 20 ] || fail "Explorer lists $name at ${at:-no} place of: $listed"
done
# The readme is plain text with Windows' line ends, which Notepad shows as lines.
readme=$GAME_DIR/README.txt
[ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] || fail "README.txt has lines without CR LF"
grep -q -F 'Velkaro' "$readme" && grep -q -F 'autosave.sud' "$readme" ||
  fail "README.txt does not say what the game is and where it keeps the game"

trap 'stop_wine; cleanup' EXIT
# Qt for Windows has its own platform; the X11 one that lib.sh asks for would stop it.
unset QT_QPA_PLATFORM
new_wine_prefix "$WORK/prefix" || fail "no Wine prefix could be made"
start_x

# The folder as the game under Wine sees it: Wine's drive Z: is the root of this system.
windows_path() {
  local path=Z:$1
  echo "${path//\//\\}"
}

start_windows_game() {
  (cd "$GAME_DIR" && exec wine velkaro.exe) >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  _pids+=("$GAME_PID")
}

# Without a window manager Wine does not hand the keyboard back to the main window when a
# native dialog closes; a player's click on the board would. (A click on the header would
# start a move of the window, which a click with no pause between press and release leaves
# waiting.)
focus_main() {
  local x y
  read -r x y < <(cell_point "$1" 4 4)
  xdotool mousemove "$x" "$y" click 1
}

# The system's file dialog: under Wine a window of the game's without a name on X, far
# larger than a menu. Its file name field has the keyboard when it opens.
_file_dialog() {
  local id size
  while read -r id size; do
    [ "${size%%x*}" -gt 400 ] || continue
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && { echo "$id"; return 0; }
  done < <(xwininfo -root -tree 2>/dev/null |
    awk '/\(has no name\): \("velkaro.exe"/ { print $1, $(NF - 1) }')
  return 1
}

_no_file_dialog() {
  ! _file_dialog >/dev/null
}

enter_native_file_name() {
  local dialog
  dialog=$(poll _file_dialog) || fail "no file dialog opened"
  xdotool windowfocus "$dialog" 2>/dev/null || true
  # The field offers the name chosen last; the new one takes its place.
  xdotool key End shift+Home
  xdotool type --delay 10 "$1"
  xdotool key Return
  wait_until "the file dialog stayed open" _no_file_dialog
}

# Opens the file dialog of the File menu's Load ("l") or Save ("s"): a right click on the
# board, then the access keys. Wine leaves a submenu's window mapped on X after the menu
# has gone, so the menus cannot be counted as lib.sh's choose does; each key is given the
# moment a menu takes to show, and should the menu not have shown in time, its keys go to
# the board, where letters do nothing, and it is opened again.
open_file_dialog() {
  local _
  for _ in 1 2 3 4 5; do
    xdotool mousemove "$menu_x" "$menu_y" click 3
    sleep 0.5
    xdotool key f
    sleep 0.5
    xdotool key "$1"
    poll -t 10 _file_dialog >/dev/null && return 0
    xdotool key Escape Escape
  done
  fail "the File menu did not open its dialog"
}

# A window of the game's other than the main one, viewable, with its top-left corner at
# this point of the screen: a menu that has opened there.
_window_at() {
  local id corner
  while read -r id corner; do
    # xwininfo names windows in hexadecimal, xdotool in decimal.
    [ "$((id))" != "$((main))" ] && [ "$corner" = "+$1+$2" ] || continue
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
  done < <(xwininfo -root -tree 2>/dev/null | awk '/\("velkaro.exe"/ { print $1, $NF }')
  return 1
}

# Closes a message box with a click on its OK button, at its lower right corner, as a
# player would: a Return would leave its release to the main window.
click_ok() {
  local id w h x y
  read -r id w h x y < <(windows_titled Velkaro | awk -v id="$1" '$1 == id')
  xdotool mousemove $((x + w - 50)) $((y + h - 23)) click 1
  wait_until "the message box stayed open" no_box
}

# How much ink a cell's digit puts on the cream ground: the green that the cell lacks
# against an empty cell, summed over its inner 21 x 21 pixels (black and maroon text both
# have no green).
ink_of() {
  local x y
  read -r x y < <(cell_point "$1" "$2" "$3")
  import -window root -crop "21x21+$((x - 10))+$((y - 10))" +repage -depth 8 "$WORK/cell.png"
  convert "$WORK/cell.png" -channel G -separate -format '%[fx:mean*21*21*255]' info:
}

# First start: the welcome box, then an empty board; a 5 typed into the top-left cell.
start_windows_game
play_first_start
# The game in progress is on disk a moment after the change, before any close.
autosave=$GAME_DIR/autosave.sud
autosave_holds() {
  [ -f "$autosave" ] && [ "$(second_line "$autosave")" = "$1" ]
}
poll -t 30 autosave_holds "$typed" || fail "the 5 did not reach the autosave while the game ran"

# The system's close command (Alt+F4 is it) writes the autosave beside the executable.
press "$main" alt+F4
wait_exit
[ -f "$autosave" ] || fail "closing wrote no autosave.sud beside velkaro.exe: $(ls "$GAME_DIR")"
expected_header="Velkaro Savegame - ($(windows_path "$GAME_DIR")\\autosave.sud)"
[ "$(first_line "$autosave")" = "$expected_header" ] ||
  fail "the autosave's header: '$(first_line "$autosave")', expected '$expected_header'"
[ "$(second_line "$autosave")" = "$typed" ] || fail "the autosave's board: $(second_line "$autosave")"

# The next start restores it without the welcome box.
start_windows_game
main=$(wait_main_window)
wait_board "$main" "$(looks_of_line "$typed")" "the position restored from the autosave"
no_box || fail "the welcome box showed although an autosave was there"

# A second start in the folder hands over to the running game and ends, reading and
# writing nothing: still one game, and the autosave as it was.
autosave_before=$(md5sum <"$autosave")
(cd "$GAME_DIR" && exec wine velkaro.exe) >"$WORK/second.log" 2>&1 &
second=$!
_pids+=("$second")
wait_exit "$second"
[ "$(windows_titled Velkaro | wc -l)" = 1 ] || fail "a second start left another window: $(windows_titled Velkaro)"
[ "$(md5sum <"$autosave")" = "$autosave_before" ] || fail "a second start changed the autosave"
still_running || fail "the running game ended at the second start"

# The keyboard's request for the menu: Shift+F10 opens it at the top-left corner of the
# window, and its access keys work as after a right click. The Menu key opens nothing.
read -r main_x main_y < <(windows_titled Velkaro | awk -v id="$main" '$1 == id { print $4, $5 }')
press "$main" Menu
sleep 1
! _window_at "$main_x" "$main_y" || fail "the Menu key opened the menu"
opened=
for _ in 1 2 3; do
  press "$main" shift+F10
  poll -t 10 _window_at "$main_x" "$main_y" || continue
  sleep 0.5
  xdotool key f
  sleep 0.5
  xdotool key l
  poll -t 10 _file_dialog >/dev/null && opened=yes && break
  xdotool key Escape Escape
done
[ -n "$opened" ] || fail "Shift+F10 opened no menu at the window's top-left corner ($main_x,$main_y)"
xdotool key Escape
wait_until "the Load dialog stayed open after Escape" _no_file_dialog
# The keyboard back to the board with a click on a cell that the journey leaves alone: a
# second click on the current cell would open its editor.
read -r x y < <(cell_point "$main" 8 8)
xdotool mousemove "$x" "$y" click 1

# Load a shipped puzzle through the system's Open dialog.
read -r menu_x menu_y < <(cell_point "$main" 4 4)
open_file_dialog l
enter_native_file_name "puzzles\\$PUZZLE.sud"
focus_main "$main"
puzzle_line=$(second_line "$GAME_DIR/puzzles/$PUZZLE.sud")
wait_board "$main" "$(looks_of_line "$puzzle_line")" "the board of $PUZZLE"
title=$(header_text "$main")
[ "$title" = "Velkaro ($PUZZLE)" ] || fail "the header after Load reads '$title'"

# The given digits are bold on screen: a given 9 inks at least 1.3 times what the
# player's 9 does.
read -r x y < <(cell_point "$main" 1 0)
xdotool mousemove "$x" "$y" click 1
xdotool key 9
with_nine=$(with_cell "$puzzle_line" 1 0 9)
wait_board "$main" "$(looks_of_line "$with_nine")" "the player's 9 beside the given one"
# The current cell is drawn lighter: it goes elsewhere while the cells are measured.
focus_main "$main"
empty=$(ink_of "$main" 4 0)
given=$(ink_of "$main" 2 0)
players=$(ink_of "$main" 1 0)
awk -v e="$empty" -v g="$given" -v p="$players" 'BEGIN { exit !(e - g >= 1.3 * (e - p)) }' ||
  fail "the given 9 is not drawn bold: ink $(awk -v e="$empty" -v g="$given" 'BEGIN { print e - g }') against the player's $(awk -v e="$empty" -v p="$players" 'BEGIN { print e - p }')"
xdotool mousemove "$x" "$y" click 1
xdotool key BackSpace
wait_board "$main" "$(looks_of_line "$puzzle_line")" "the player's 9 taken out again"

# Save it under a name of the player's through the Save dialog.
open_file_dialog s
enter_native_file_name mine
focus_main "$main"
wait_until "Save wrote no mine.sud: $(ls "$GAME_DIR")" test -f "$GAME_DIR/mine.sud"
[ "$(first_line "$GAME_DIR/mine.sud")" = "Velkaro Savegame - ($(windows_path "$GAME_DIR")\\mine.sud)" ] ||
  fail "the header of mine.sud: $(first_line "$GAME_DIR/mine.sud")"
[ "$(second_line "$GAME_DIR/mine.sud")" = "$puzzle_line" ] || fail "the board of mine.sud"

# Save over a file that another program holds open without sharing, then over a
# read-only one: each gives its message and stays as it was.
printf 'held\r\n%s\r\n' "$EMPTY_LINE" >"$GAME_DIR/held.sud"
(cd "$GAME_DIR" && exec wine "$HOLD_FILE" held.sud) >"$WORK/hold.log" 2>&1 &
holder=$!
_pids+=("$holder")
wait_until "the holder did not take held.sud: $(cat "$WORK/hold.log")" grep -q held "$WORK/hold.log"
open_file_dialog s
enter_native_file_name held.sud
# Read off the screen, "I/O" in the box's small face comes out as anything from "l/O" to "lO".
box=$(wait_windows_box "error 32.")
click_ok "$box"
focus_main "$main"
kill "$holder"
wait "$holder" 2>/dev/null || true
[ "$(second_line "$GAME_DIR/held.sud")" = "$EMPTY_LINE" ] || fail "the held file was changed"

printf 'read-only\r\n%s\r\n' "$EMPTY_LINE" >"$GAME_DIR/locked.sud"
# Wine shows a file that its owner may not write as one with the read-only attribute.
chmod a-w "$GAME_DIR/locked.sud"
open_file_dialog s
enter_native_file_name locked.sud
box=$(wait_windows_box "File access denied.")
click_ok "$box"
focus_main "$main"
[ "$(second_line "$GAME_DIR/locked.sud")" = "$EMPTY_LINE" ] || fail "the read-only file was changed"

press "$main" alt+F4
wait_exit
[ "$(second_line "$autosave")" = "$puzzle_line" ] || fail "the autosave after the journey: $(second_line "$autosave")"
