#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The Debian package that scripts/package built (VELKARO_DEB), installed by dpkg into a
# throw-away root: it holds the game where Debian keeps games, the puzzles as data, the
# manual page and the copyright; a player starts it through its menu entry, types a digit,
# quits and finds it again at the next start; and a purge leaves nothing behind.
source "$(dirname "$0")/lib.sh"
private_home

[ -n "${VELKARO_DEB:-}" ] || { echo "SKIP: no package to try (scripts/test builds one)"; exit 77; }
[ -f "$VELKARO_DEB" ] || fail "VELKARO_DEB names no file: $VELKARO_DEB"
[ "$(id -u)" = 0 ] || { echo "SKIP: dpkg and playing as another user need root"; exit 77; }

root=$WORK/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
: >"$root/var/lib/dpkg/status"
# The root has none of the libraries the game needs; the system has them.
dpkg_in_root() {
  dpkg --root="$root" --log=/dev/null --force-depends "$@" >"$WORK/dpkg.log" 2>&1 ||
    fail "dpkg $*: $(cat "$WORK/dpkg.log")"
}
dpkg_in_root --install "$VELKARO_DEB"

for file in usr/games/velkaro usr/libexec/velkaro/velkaro usr/share/man/man6/velkaro.6.gz \
  usr/share/doc/velkaro/copyright; do
  [ -f "$root/$file" ] || fail "the package does not install /$file"
done
entry=$(find "$root/usr/share/applications" -name '*.desktop')
[ "$(sed -n 's/^Exec=//p' "$entry")" = /usr/games/velkaro ] ||
  fail "the menu entry's Exec is $(sed -n 's/^Exec=//p' "$entry")"
puzzles=$root/usr/share/games/velkaro/puzzles
if [ -d "$SOURCE_PUZZLES" ]; then
  [ "$(cd "$puzzles" && ls)" = "$(cd "$SOURCE_PUZZLES" && ls -- *.sud)" ] ||
    fail "the package's puzzles are not the shipped ones: $(ls "$puzzles")"
fi
[ -z "$(find "$root/usr/share" -type f -perm /111)" ] ||
  fail "executable data: $(find "$root/usr/share" -type f -perm /111)"

# The player starts the game as the menu entry does, from the root's copy of the launcher.
PREFIX=$root/usr
INSTALL_ROOT=$root
WITH_WM=1 start_x
new_player
folder=$PLAYER_HOME/.local/share/velkaro
start_installed
box=$(wait_welcome_box)
press "$box" Return
main=$(wait_main_window)
[ "$(readlink "/proc/$GAME_PID/exe")" = "$folder/velkaro" ] ||
  fail "the game runs from $(readlink "/proc/$GAME_PID/exe"), not from $folder"
played=$(with_cell "$EMPTY_LINE" 4 4 6)
read -r x y < <(cell_point "$main" 4 4)
xdotool mousemove "$x" "$y" click 1
press "$main" 6
wait_board "$main" "$(looks_of_line "$played")" "a 6 typed into the packaged game"
quit_by_menu "$main"
[ -L "$folder/$(find "$puzzles" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | head -n 1)" ] || fail "the player's folder has no links to the puzzles"

start_installed
main=$(wait_main_window)
no_box || fail "the second start showed a box: $(box_text "$(wait_box)")"
wait_board "$main" "$(looks_of_line "$played")" "the second start of the packaged game"
quit_by_menu "$main"
stop_x

dpkg_in_root --purge velkaro
left=$(find "$root" -path "$root/var/lib/dpkg" -prune -o ! -type d -print)
[ -z "$left" ] || fail "the purge left: $left"
[ -z "$(find "$root" -name '*velkaro*' ! -path "$root/var/lib/dpkg/*")" ] ||
  fail "the purge left folders: $(find "$root" -name '*velkaro*')"
echo "package: ok"
