#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The installed launcher gives each player a folder of their own and runs the game from
# there, so that the autosave lands in it: under XDG_DATA_HOME, also one with blanks and a
# leading dash in its name, or ~/.local/share when XDG_DATA_HOME is unset or relative. It
# refuses a folder that someone else could change, or one in a folder that others may
# change (not sticky, or another user's), and a game that others may change; it keeps to
# the folder it checked when someone renames it meanwhile; it repairs a folder that others
# may write to, replaces an outdated or foreign executable there, starts the copy it has
# when the home is full, keeps the player's own files and links, and drops links to
# puzzles that are no longer shipped. A folder named through a symbolic link is judged
# where the link leads. Where programs may not run in the folder (noexec), it says so on its
# standard error and in a box; without /proc, it says that instead.
source "$(dirname "$0")/lib.sh"
private_home

[ "$(id -u)" = 0 ] || { echo "SKIP: playing as another user needs root"; exit 77; }

install_game
# The shipped puzzles may not be there yet; these cases need two of any kind.
mkdir -p "$INSTALLED_PUZZLES"
for name in "First one" "-second"; do
  [ -e "$INSTALLED_PUZZLES/$name.sud" ] ||
    printf 'Velkaro Savegame - (x)\r\n%s\r\n' "$EMPTY_LINE" >"$INSTALLED_PUZZLES/$name.sud"
done
start_x

# Starts the launcher as the player (settings as for player_command), waits for the game's
# window and ends the game with SIGTERM, which writes the autosave. GAME_EXE is the file
# that the game ran from.
# LAUNCH_WITH is a command that runs the launcher (prlimit and its settings, say).
LAUNCH_WITH=()
play_briefly() {
  player_command "$@"
  (cd / && exec "${AS_PLAYER[@]}" "${LAUNCH_WITH[@]}" velkaro) >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  _pids+=("$GAME_PID")
  wait_game_window "$GAME_PID"
  GAME_EXE=$(readlink "/proc/$GAME_PID/exe")
  kill -TERM "$GAME_PID"
  wait_exit
}

# The launcher ends without starting the game and says why: message, settings.
refused() {
  local message=$1 status=0
  shift
  player_command "$@"
  (cd / && exec "${AS_PLAYER[@]}" "${LAUNCH_WITH[@]}" timeout 20 velkaro) >"$WORK/game.log" 2>&1 ||
    status=$?
  [ "$status" != 0 ] && [ "$status" != 124 ] ||
    fail "the launcher did not refuse ($status): $(cat "$WORK/game.log")"
  grep -qF -- "$message" "$WORK/game.log" ||
    fail "the launcher refused without saying '$message': $(cat "$WORK/game.log")"
}

# The game ran from this folder and kept its autosave there.
ran_from() {
  local folder=$1
  [ "$GAME_EXE" = "$folder/velkaro" ] || fail "the game ran from $GAME_EXE, not from $folder"
  [ "$(stat -c %U "$folder/autosave.sud" 2>/dev/null)" = nobody ] ||
    fail "no autosave of the player's in $folder: $(ls -lA "$folder")"
  cmp -s "$INSTALLED_DIR/velkaro" "$folder/velkaro" || fail "$folder/velkaro is not the installed game"
  local puzzle
  for puzzle in "$INSTALLED_PUZZLES"/*.sud; do
    [ "$(readlink "$folder/${puzzle##*/}")" = "$puzzle" ] ||
      fail "$folder/${puzzle##*/} is no link to the shipped puzzle"
  done
}

private() {
  [ "$(stat -c %a "$1")" = 700 ] || fail "$1 is open to others: $(stat -c %A "$1")"
}

# Folders: where XDG_DATA_HOME or HOME lead.
new_player
data="$PLAYER_HOME/-my games, with blanks"
play_briefly XDG_DATA_HOME="$data"
ran_from "$data/velkaro"
private "$data/velkaro"

new_player
play_briefly XDG_DATA_HOME=relative/data
ran_from "$PLAYER_HOME/.local/share/velkaro"

new_player
play_briefly
ran_from "$PLAYER_HOME/.local/share/velkaro"
inode=$(stat -c %i "$PLAYER_HOME/.local/share/velkaro/velkaro")
play_briefly
[ "$(stat -c %i "$PLAYER_HOME/.local/share/velkaro/velkaro")" = "$inode" ] ||
  fail "a current copy of the game was copied again"
# A new version of the game replaces the player's copy.
printf '\0' >>"$INSTALLED_DIR/velkaro"
play_briefly
ran_from "$PLAYER_HOME/.local/share/velkaro"

# A folder that someone else owns, or that is someone else's link, is refused.
new_player
elsewhere=$(mktemp -d "$WORK/elsewhere-XXXXXX")
chown nobody "$elsewhere"
player_command
"${AS_PLAYER[@]}" mkdir -p "$PLAYER_HOME/.local/share"
ln -s "$elsewhere" "$PLAYER_HOME/.local/share/velkaro"
refused "is a link that belongs to someone else"
[ -z "$(ls -A "$elsewhere")" ] || fail "the launcher wrote through someone else's link: $(ls -A "$elsewhere")"

rm "$PLAYER_HOME/.local/share/velkaro"
mkdir -m 755 "$PLAYER_HOME/.local/share/velkaro"
refused "belongs to someone else"

# The player's own link to someone else's folder is refused, to a folder of theirs followed.
rmdir "$PLAYER_HOME/.local/share/velkaro"
shared=$(mktemp -d "$WORK/shared-XXXXXX")
chmod 1777 "$shared"
"${AS_PLAYER[@]}" ln -s "$shared" "$PLAYER_HOME/.local/share/velkaro"
refused "belongs to someone else"
[ -z "$(ls -A "$shared")" ] || fail "the launcher wrote into someone else's folder: $(ls -A "$shared")"
rm "$PLAYER_HOME/.local/share/velkaro"
"${AS_PLAYER[@]}" ln -s "$elsewhere" "$PLAYER_HOME/.local/share/velkaro"
play_briefly
ran_from "$elsewhere"

# A folder of the player's that others may write to is closed to them.
new_player
folder=$PLAYER_HOME/.local/share/velkaro
"${AS_PLAYER[@]}" mkdir -p "$folder"
chmod 777 "$folder"
play_briefly
ran_from "$folder"
[ "$(stat -c %a "$folder")" = 755 ] || fail "others may still write to $folder: $(stat -c %A "$folder")"

# In the folder: an executable that is a link, or an old one, is replaced, the link's target
# kept; the player's own puzzle files and links stay; a link to a puzzle that is gone goes,
# as do those that an older install made to puzzles beside the game, and a link of that
# kind under a shipped puzzle's name leads to the shipped puzzle again.
new_player
folder=$PLAYER_HOME/.local/share/velkaro
"${AS_PLAYER[@]}" mkdir -p "$folder"
# The link leads to a copy of the game elsewhere, from which the game would keep its
# autosave there.
"${AS_PLAYER[@]}" cp "$INSTALLED_DIR/velkaro" "$PLAYER_HOME/mine"
mine_stamp=$(stat -c '%i %y' "$PLAYER_HOME/mine")
"${AS_PLAYER[@]}" ln -s "$PLAYER_HOME/mine" "$folder/velkaro"
# shellcheck disable=SC2016 # the player's shell expands it
"${AS_PLAYER[@]}" sh -c 'printf "my own\r\n" >"$1/First one.sud"' sh "$folder"
"${AS_PLAYER[@]}" ln -s "$PLAYER_HOME/mine" "$folder/-second.sud"
"${AS_PLAYER[@]}" ln -s "$INSTALLED_PUZZLES/Gone.sud" "$folder/Gone.sud"
"${AS_PLAYER[@]}" ln -s "$PLAYER_HOME/lost.sud" "$folder/Lost.sud"
"${AS_PLAYER[@]}" ln -s "$INSTALLED_DIR/Old.sud" "$folder/Old.sud"
some_puzzle=$(cd "$INSTALLED_PUZZLES" && find . -name '[0-9A-Za-z]*.sud' ! -name 'First one.sud' -printf '%f\n' | sort | head -n 1)
"${AS_PLAYER[@]}" ln -s "$INSTALLED_DIR/$some_puzzle" "$folder/$some_puzzle"
play_briefly
[ "$GAME_EXE" = "$folder/velkaro" ] || fail "the game ran from $GAME_EXE"
[ -f "$folder/velkaro" ] && [ ! -L "$folder/velkaro" ] || fail "the link in the game's place was not replaced"
[ "$(stat -c '%i %y' "$PLAYER_HOME/mine")" = "$mine_stamp" ] ||
  fail "the launcher wrote through the link in the game's place"
[ "$(cat "$folder/First one.sud")" = $'my own\r' ] || fail "the player's own 'First one.sud' was replaced"
[ "$(readlink "$folder/-second.sud")" = "$PLAYER_HOME/mine" ] || fail "the player's own link was replaced"
[ ! -L "$folder/Gone.sud" ] || fail "the link to a puzzle no longer shipped stayed"
[ -L "$folder/Lost.sud" ] || fail "a link of the player's that leads nowhere was removed"
[ ! -L "$folder/Old.sud" ] || fail "the link to a puzzle beside the game of an older install stayed"
[ "$(readlink "$folder/$some_puzzle")" = "$INSTALLED_PUZZLES/$some_puzzle" ] ||
  fail "the older install's link to $some_puzzle leads to $(readlink "$folder/$some_puzzle")"

# shellcheck disable=SC2016 # the player's shell expands it
"${AS_PLAYER[@]}" sh -c 'printf "old game\n" >"$1/velkaro"' sh "$folder"
play_briefly
cmp -s "$INSTALLED_DIR/velkaro" "$folder/velkaro" || fail "an old copy of the game was not replaced"
[ -z "$(find "$folder" -name '.velkaro.*')" ] || fail "a temporary copy was left behind: $(ls -A "$folder")"

"${AS_PLAYER[@]}" rm "$folder/velkaro"
"${AS_PLAYER[@]}" mkdir "$folder/velkaro"
refused "is a folder"

# The folder that holds the player's: others may write to it without the sticky bit (also
# a group that is not the player's own), or it is another user's, and they could swap the
# player's folder for one of theirs. With the
# sticky bit, nobody but the player may rename what is the player's.
new_player
open=$(mktemp -d "$WORK/open-XXXXXX")
chmod 777 "$open"
refused "may be changed by other users" XDG_DATA_HOME="$open"
[ -z "$(ls -A "$open")" ] || fail "the launcher wrote into a folder that others may change: $(ls -A "$open")"
chmod 1777 "$open"
play_briefly XDG_DATA_HOME="$open"
ran_from "$open/velkaro"

# The player's own, but open to a group of others.
new_player
grouped=$(mktemp -d "$WORK/grouped-XXXXXX")
chown nobody:12345 "$grouped"
chmod 775 "$grouped"
refused "may be changed by other users" XDG_DATA_HOME="$grouped"

new_player
theirs=$(mktemp -d "$WORK/theirs-XXXXXX")
mkdir -m 700 "$theirs/velkaro"
chown nobody:nogroup "$theirs/velkaro"
chown 12345:12345 "$theirs"
refused "may be changed by other users" XDG_DATA_HOME="$theirs"
[ -z "$(ls -A "$theirs/velkaro")" ] || fail "the launcher wrote into a folder in another user's"

# Someone who may rename the folders above swaps the player's folder for one of theirs
# after the launcher has checked it (here when it links the first puzzle, by an ln that
# comes first on the PATH): the game that runs is still the installed one, from the folder
# that was checked.
new_player
swap=$(mktemp -d "$WORK/swap-XXXXXX")
chmod 777 "$swap"
mkdir -p "$swap/mine/data" "$swap/theirs/data/velkaro" "$WORK/racer"
chown -R nobody:nogroup "$swap/mine"
printf '#!/bin/sh\ntouch "%s"\nexec sleep 60\n' "$WORK/taken" >"$swap/theirs/data/velkaro/velkaro"
chmod 755 "$swap/theirs/data/velkaro/velkaro"
chmod 777 "$swap/theirs/data/velkaro" "$WORK/racer"
chown -R 12345:12345 "$swap/theirs"
printf '#!/bin/sh\nif mkdir "%s" 2>/dev/null; then\n  mv "%s" "%s" && mv "%s" "%s"\nfi\nexec /bin/ln "$@"\n' \
  "$WORK/racer/swapped" "$swap/mine" "$swap/mine.checked" "$swap/theirs" "$swap/mine" >"$WORK/racer/ln"
chmod 755 "$WORK/racer/ln"
play_briefly XDG_DATA_HOME="$swap/mine/data" PATH="$WORK/racer:$PREFIX/bin:$PATH"
[ -d "$WORK/racer/swapped" ] || fail "the folder was not swapped while the launcher ran"
[ ! -e "$WORK/taken" ] || fail "the launcher ran the program of whoever swapped the folder"
[ "$GAME_EXE" = "$swap/mine.checked/data/velkaro/velkaro" ] ||
  fail "the game ran from $GAME_EXE, not from the folder that was checked"

# XDG_DATA_HOME named through a symbolic link (a moved home, data on another disk) is
# judged where the link leads, and the link by whoever could have put it there or could
# put another in its place. Each case: the owner of the link, the mode of the folder that
# holds it (root's), the owner and mode of the folder it leads to, and what the launcher
# says, or "plays".
link_cases=(
  "player 755 player 700 plays"
  "root 755 player 755 plays"
  "root 755 root 777 may be changed by other users"
  "root 755 root 755 cannot be made"
  "player 755 12345 755 may be changed by other users"
  "player 755 player 777 may be changed by other users"
  "12345 755 player 700 may be changed by other users"
  "player 777 player 700 may be changed by other users"
)
for link_case in "${link_cases[@]}"; do
  read -r link_owner holder_mode target_owner target_mode outcome <<<"$link_case"
  new_player
  holder=$(mktemp -d "$WORK/holder-XXXXXX")
  target=$(mktemp -d "$WORK/target-XXXXXX")
  [ "$target_owner" = player ] && target_owner=nobody
  [ "$link_owner" = player ] && link_owner=nobody
  chown "$target_owner" "$target"
  chmod "$target_mode" "$target"
  ln -s "$target" "$holder/data"
  chown -h "$link_owner" "$holder/data"
  chmod "$holder_mode" "$holder"
  if [ "$outcome" = plays ]; then
    play_briefly XDG_DATA_HOME="$holder/data"
    ran_from "$target/velkaro"
  else
    refused "$outcome" XDG_DATA_HOME="$holder/data"
    [ -z "$(ls -A "$target")" ] || fail "the launcher wrote through the link ($link_case): $(ls -A "$target")"
  fi
done

# ~/.local/share as the player's link to another folder of theirs (a dotfile manager's).
new_player
"${AS_PLAYER[@]}" mkdir -p "$PLAYER_HOME/.local" "$PLAYER_HOME/dotfiles/share"
"${AS_PLAYER[@]}" ln -s "$PLAYER_HOME/dotfiles/share" "$PLAYER_HOME/.local/share"
play_briefly
ran_from "$PLAYER_HOME/dotfiles/share/velkaro"

# Without /proc the game cannot find its folder, and the launcher cannot start it from the
# folder it checked: it says so.
if unshare -m --propagation private true 2>/dev/null; then
  new_player
  player_command
  status=0
  # shellcheck disable=SC2016 # the inner shell expands it
  (cd / && unset DISPLAY && exec unshare -m --propagation private sh -c \
    'mount -t tmpfs -o mode=555 tmpfs /proc && exec "$@"' sh "${AS_PLAYER[@]}" timeout 20 velkaro) \
    >"$WORK/game.log" 2>&1 || status=$?
  [ "$status" = 1 ] || fail "the launcher ended with $status without /proc: $(cat "$WORK/game.log")"
  grep -q "/proc is not mounted" "$WORK/game.log" ||
    fail "without /proc the launcher said: $(cat "$WORK/game.log")"
  [ ! -e "$PLAYER_HOME/.local/share/velkaro" ] || fail "the launcher made the player's folder without /proc"
else
  echo "launcher: the start without /proc is not tried, no mount namespace can be made here"
fi

# A game that others may change is not copied, whether they may change its folder (an
# install made under umask 000) or the game itself.
for path in "$INSTALLED_DIR" "$INSTALLED_DIR/velkaro"; do
  new_player
  chmod o+w "$path"
  refused "may be changed by other users"
  chmod o-w "$path"
  [ ! -e "$PLAYER_HOME/.local/share/velkaro/velkaro" ] || fail "the launcher copied a game from $path, open to others"
done

# The home is full (here the file size limit stops the copy, as a full disk would) after an
# update: the copy of the game already there starts, and the launcher says why it is old.
new_player
folder=$PLAYER_HOME/.local/share/velkaro
play_briefly
cp "$folder/velkaro" "$WORK/old-copy"
printf '\0' >>"$INSTALLED_DIR/velkaro"
LAUNCH_WITH=(prlimit --fsize=65536:unlimited --)
play_briefly
LAUNCH_WITH=()
[ "$GAME_EXE" = "$folder/velkaro" ] || fail "the game ran from $GAME_EXE with a full home"
cmp -s "$folder/velkaro" "$WORK/old-copy" || fail "the copy of the game changed on a full home"
grep -q "could not be brought up to date" "$WORK/game.log" ||
  fail "the launcher did not say that the game is old: $(cat "$WORK/game.log")"
[ -z "$(find "$folder" -name '.velkaro.*')" ] || fail "a temporary copy was left behind: $(ls -A "$folder")"

# The player's folder lies where programs may not run: the launcher says so on its standard
# error, and in a box where there is a display, and ends.
if unshare -m --propagation private true 2>/dev/null; then
  # Runs the launcher as the player with XDG_DATA_HOME on a fresh noexec file system.
  launch_on_noexec() {
    mkdir -p "$PLAYER_HOME/noexec"
    player_command XDG_DATA_HOME="$PLAYER_HOME/noexec"
    # shellcheck disable=SC2016 # the inner shell expands it
    (cd / && exec unshare -m --propagation private sh -c \
      'mount -t tmpfs -o "noexec,mode=755,uid=$(id -u nobody),gid=$(id -g nobody)" tmpfs "$1" &&
       shift && exec "$@"' sh "$PLAYER_HOME/noexec" "${AS_PLAYER[@]}" timeout 120 velkaro) \
      >"$WORK/game.log" 2>&1
  }
  new_player
  launch_on_noexec &
  launcher=$!
  _pids+=("$launcher")
  box=$(wait_window Velkaro)
  box_says "$box" "noexec" || fail "the box does not say that programs may not run: $(box_text "$box")"
  press "$box" Return
  status=0
  wait "$launcher" || status=$?
  [ "$status" = 1 ] || fail "the launcher ended with $status on a noexec home"
  grep -q "mounted noexec" "$WORK/game.log" || fail "the launcher did not say why: $(cat "$WORK/game.log")"
  status=0
  (unset DISPLAY && launch_on_noexec) || status=$?
  [ "$status" = 1 ] || fail "the launcher ended with $status on a noexec home without a display"
  grep -q "mounted noexec" "$WORK/game.log" || fail "without a display the launcher said: $(cat "$WORK/game.log")"
else
  echo "launcher: the noexec home is not tried, no mount namespace can be made here"
fi
echo "launcher: ok"

