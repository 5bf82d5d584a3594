#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# A player's first games with the installed game, in a prefix of root's that the player
# cannot write to, started as the desktop entry starts it, with openbox and without: the
# Load dialog shows the shipped puzzles, a shipped puzzle cannot be saved over, a digit
# typed into one is kept by Quit in the player's own folder, and the next start restores it.
# Then a player's own install into ~/.local, started from its menu entry, where the
# shipped puzzles, though the player's files, cannot be saved over either.
source "$(dirname "$0")/lib.sh"
private_home

[ "$(id -u)" = 0 ] || { echo "SKIP: playing as another user needs root"; exit 77; }
[ -d "$SOURCE_PUZZLES" ] || { echo "SKIP: the source tree has no puzzles yet"; exit 77; }

install_game
[ "$(stat -c %U "$INSTALLED_DIR")" = root ] || fail "the installed game does not belong to root"
puzzle=$(find "$INSTALLED_PUZZLES" -maxdepth 1 -name '*.sud' -printf '%f\n' | sort | head -n 1)
[ -n "$puzzle" ] || fail "no puzzle was installed: $(ls "$INSTALLED_PUZZLES")"
name=${puzzle%.sud}
puzzle_line=$(sed -n 2p "$INSTALLED_PUZZLES/$puzzle" | tr -d '\r')

# The first empty cell of the puzzle, which takes the player's digit.
empty=$(cell_codes "$puzzle_line" | grep -n -m 1 -x 0 | cut -d: -f1)
[ -n "$empty" ] || fail "$puzzle has no empty cell"
col=$(((empty - 1) % 9))
row=$(((empty - 1) / 9))
played=$(with_cell "$puzzle_line" "$col" "$row" 7)
startup_wm_class=$(sed -n 's/^StartupWMClass=//p' "$PREFIX"/share/applications/*.desktop)
# Save As over a puzzle the game may not replace: the game says why, and the report closes.
#   save_over_is_refused WINDOW NAME LABEL
save_over_is_refused() {
  local x y box
  read -r x y < <(cell_point "$1" 4 4)
  open_menu "$x" "$y" >/dev/null
  choose f s
  enter_file_name "Save As" "$2"
  box=$(wait_error_box "File access denied.")
  press "$box" Return
  wait_until "the error report did not close $3" no_box
}

app_id=$(basename "$(find "$PREFIX/share/applications" -name '*.desktop' | head -n 1)" .desktop)

for wm in 0 1; do
  label=$([ "$wm" = 1 ] && echo "with openbox" || echo "without a window manager")
  WITH_WM=$wm start_x
  new_player
  folder=$PLAYER_HOME/.local/share/velkaro

  start_installed
  box=$(wait_welcome_box)
  press "$box" Return
  main=$(wait_main_window)
  wm_class=$(xprop -id "$main" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
  [ "$wm_class" = "$startup_wm_class" ] ||
    fail "the window's class is '$wm_class', the desktop entry expects '$startup_wm_class'"

  # The name alone, typed into the Load dialog, finds the puzzle: the dialog opens where
  # the puzzles are.
  load_by_menu "$main" "$name" "$puzzle_line" "$label"

  CUR_COL=0
  CUR_ROW=0
  move_to "$main" "$col" "$row"
  press "$main" 7
  wait_board "$main" "$(looks_of_line "$played")" "a 7 typed into $puzzle $label"

  # The shipped puzzle is not the player's to replace: saved over, it stays as it is, the
  # game says why and goes on.
  save_over_is_refused "$main" "$puzzle" "$label"
  cmp -s "$INSTALLED_PUZZLES/$puzzle" "$SOURCE_PUZZLES/$puzzle" || fail "saving over $puzzle changed it $label"
  wait_board "$main" "$(looks_of_line "$played")" "after the refused save $label"
  quit_by_menu "$main"
  [ -f "$folder/autosave.sud" ] || fail "Quit left no autosave in $folder $label: $(ls -A "$folder")"
  [ "$(stat -c %U "$folder/autosave.sud")" = nobody ] || fail "the autosave is not the player's"
  [ "$(sed -n 1p "$folder/autosave.sud" | tr -d '\r')" = "Velkaro Savegame - ($folder/autosave.sud)" ] ||
    fail "header line of the autosave $label: $(sed -n 1p "$folder/autosave.sud")"
  [ "$(GAME_DIR=$folder board_line)" = "$played" ] ||
    fail "autosave $label: $(GAME_DIR=$folder board_line), expected $played"
  [ ! -e "$INSTALLED_DIR/autosave.sud" ] || fail "an autosave appeared in the installation"

  start_installed
  main=$(wait_main_window)
  no_box || fail "the second start showed a box $label: $(box_text "$(wait_box)")"
  wait_board "$main" "$(looks_of_line "$played")" "the second start $label"
  [ "$(header_text "$main")" = "Velkaro (autosave)" ] ||
    fail "header at the second start $label: $(header_text "$main")"
  quit_by_menu "$main"
  stop_x
done

# A player's own install into ~/.local, in a home whose name holds a blank and a quote,
# with ~/.local/bin off the session's PATH: the menu entry starts the game all the same,
# through gtk-launch (the first start greets the player) and through dex (the second
# restores the game).
start_x
new_player "Jo's home"
local_prefix=$PLAYER_HOME/.local
install_into "$local_prefix"
chown -R nobody:nogroup "$local_prefix"
folder=$local_prefix/share/velkaro
player_command PATH=/usr/local/bin:/usr/bin:/bin
# The game started by the menu, which the launcher becomes; its window tells its process.
menu_game_pid() {
  local window
  window=$(xdotool search --all --onlyvisible --name '^Velkaro$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && xdotool getwindowpid "$window"
}
(cd / && exec "${AS_PLAYER[@]}" gtk-launch "$app_id") >"$WORK/game.log" 2>&1 ||
  fail "gtk-launch did not start the menu entry: $(cat "$WORK/game.log")"
box=$(wait_welcome_box)
GAME_PID=$(menu_game_pid)
_pids+=("$GAME_PID")
[ "$(readlink "/proc/$GAME_PID/exe")" = "$folder/velkaro" ] ||
  fail "the menu entry started $(readlink "/proc/$GAME_PID/exe"), not the game in $folder"
press "$box" Return
main=$(wait_main_window)
read -r x y < <(cell_point "$main" 4 4)
xdotool mousemove "$x" "$y" click 1
press "$main" 3
wait_board "$main" "$(looks_of_line "$(with_cell "$EMPTY_LINE" 4 4 3)")" "a 3 typed after gtk-launch"
kill -TERM "$GAME_PID"
poll _running_not "$GAME_PID" || fail "the game started by gtk-launch did not end"
[ "$(GAME_DIR=$folder board_line)" = "$(with_cell "$EMPTY_LINE" 4 4 3)" ] ||
  fail "the game started by gtk-launch kept $(GAME_DIR=$folder board_line)"

(cd / && exec "${AS_PLAYER[@]}" dex "$local_prefix/share/applications/$app_id.desktop") \
  >"$WORK/game.log" 2>&1 || fail "dex did not start the menu entry: $(cat "$WORK/game.log")"
main=$(wait_main_window)
GAME_PID=$(menu_game_pid)
_pids+=("$GAME_PID")
no_box || fail "the start through dex showed a box: $(box_text "$(wait_box)")"
wait_board "$main" "$(looks_of_line "$(with_cell "$EMPTY_LINE" 4 4 3)")" "the start through dex"
# The installed puzzles are the player's own files here, and still not the game's to change:
# a save over the one that the game's folder links to is refused all the same.
[ "$(stat -c %U "$local_prefix/share/velkaro/puzzles/$puzzle")" = nobody ] ||
  fail "the puzzles of the install into ~/.local are not the player's"
save_over_is_refused "$main" "$puzzle" "in the install into ~/.local"
cmp -s "$local_prefix/share/velkaro/puzzles/$puzzle" "$SOURCE_PUZZLES/$puzzle" ||
  fail "saving over $puzzle in the game's folder changed the puzzle installed into ~/.local"
[ "$(readlink "$folder/$puzzle")" = "$local_prefix/share/velkaro/puzzles/$puzzle" ] ||
  fail "the refused save replaced the link to $puzzle: $(ls -l "$folder/$puzzle")"
kill -TERM "$GAME_PID"
poll _running_not "$GAME_PID" || fail "the game started by dex did not end"
stop_x
echo "install: ok"
