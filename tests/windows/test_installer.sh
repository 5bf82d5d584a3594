#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The setup program under Wine, as a player meets it: a quiet install puts the release into
# the player's own programs folder with an uninstaller, an entry in Settings > Apps and a
# Start-menu shortcut; the game started from that shortcut greets; while it runs, the
# setup and the uninstaller refuse to change it; Alt+F4 leaves the autosave beside the
# installed velkaro.exe; an install over it keeps the autosave and the player's saved
# games and puts back a shipped file; the quiet uninstall removes what the setup put
# there, shortcut and Apps entry too, and leaves the player's files; an update from an
# older version removes what that version shipped and this one does not.
#   test_installer.sh RELEASE.zip HOLD_FILE.exe SETUP.exe
# With WITH_WM=1 the windows run under openbox.
here=$(dirname "$(readlink -f "$0")")
SETUP=$(readlink -f "$3")
source "$here/../system/lib.sh"
source "$here/wine.sh"
source "$here/windows_game.sh"
rm -f "$GAME_DIR/velkaro"
unzip -q "$VELKARO" -d "$WORK/unzipped"
RELEASE=$(echo "$WORK"/unzipped/*)
VERSION=$(basename "$SETUP" | sed -n 's/^velkaro-\(.*\)-windows-x64-setup\.exe$/\1/p')
[ -n "$VERSION" ] || fail "the setup program's name has no version: $SETUP"

trap 'stop_wine; cleanup' EXIT
unset QT_QPA_PLATFORM
# Wine would copy each Start-menu shortcut into this system's own menu.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
new_wine_prefix "$WORK/prefix" || fail "no Wine prefix could be made"
start_x

# The prefix's user is named after this system's, and has Windows' usual folders.
user=$(id -un)
[ -d "$WINEPREFIX/drive_c/users/$user" ] || fail "the prefix has no user $user: $(ls "$WINEPREFIX/drive_c/users")"
INSTALLED_WINDOWS="C:\\users\\$user\\AppData\\Local\\Programs\\Velkaro"
INSTALLED=$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Velkaro
SHORTCUT="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Velkaro.lnk"
APPS_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velkaro'

# The value of the Apps entry by this name, as "TYPE DATA"; nothing when there is none.
apps_value() {
  { wine reg query "$APPS_KEY" /v "$1" 2>/dev/null || true; } | tr -d '\r' |
    awk -F '    ' -v name="$1" '$2 == name { print $3, $4 }'
}

no_apps_entry() {
  ! wine reg query "$APPS_KEY" >/dev/null 2>&1
}

# The files of a folder, one relative path a line, sorted.
files_of() {
  (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}

quiet_install() {
  wine "$SETUP" /S >"$WORK/setup.log" 2>&1 || fail "the quiet install failed: $(cat "$WORK/setup.log")"
  [ -f "$INSTALLED/velkaro.exe" ] || fail "the install left no velkaro.exe in $INSTALLED_WINDOWS"
}

# A quiet install: the release's files in the player's programs folder, and the
# uninstaller; nothing in Program Files.
quiet_install
expected_files=$( (files_of "$RELEASE"; echo uninstall.exe) | LC_ALL=C sort)
[ "$(files_of "$INSTALLED")" = "$expected_files" ] ||
  fail "the installed folder differs from the release: $(diff <(echo "$expected_files") <(files_of "$INSTALLED"))"
for folder in "Program Files" "Program Files (x86)"; do
  [ ! -e "$WINEPREFIX/drive_c/$folder/Velkaro" ] || fail "the setup wrote into $folder"
done

# The entry in Settings > Apps.
release_kb=$(find "$RELEASE" -type f -printf '%s\n' | awk '{ s += $1 } END { print int((s + 1023) / 1024) }')
while IFS='|' read -r name expected; do
  [ "$(apps_value "$name")" = "$expected" ] ||
    fail "the Apps entry's $name is '$(apps_value "$name")', expected '$expected'"
done <<END
DisplayName|REG_SZ Velkaro
DisplayVersion|REG_SZ $VERSION
Publisher|REG_SZ The Velkaro developers
DisplayIcon|REG_SZ $INSTALLED_WINDOWS\\velkaro.exe,0
InstallLocation|REG_SZ $INSTALLED_WINDOWS
UninstallString|REG_SZ "$INSTALLED_WINDOWS\\uninstall.exe"
QuietUninstallString|REG_SZ "$INSTALLED_WINDOWS\\uninstall.exe" /S
EstimatedSize|REG_DWORD $(printf '0x%x' "$release_kb")
END

# The Start-menu shortcut starts the installed game in its folder, with its icon.
[ -f "$SHORTCUT" ] || fail "no Start-menu shortcut: $(find "$WINEPREFIX/drive_c/users" -name '*.lnk')"
shortcut=$(python3 "$here/shortcut.py" "$SHORTCUT") || fail "the shortcut cannot be read"
{ read -r target; read -r working; read -r icon; } <<<"$shortcut"
[ "$target" = "$INSTALLED_WINDOWS\\velkaro.exe" ] || fail "the shortcut starts '$target'"
[ "$working" = "$INSTALLED_WINDOWS" ] || fail "the shortcut starts in '$working'"
[ "$icon" = "$INSTALLED_WINDOWS\\velkaro.exe" ] || fail "the shortcut's icon is '$icon'"

# Whether a program of this name runs in the test's Wine prefix. A program started through
# a shortcut is no child of the test's: Wine's start hands it over to the shell and ends.
prefix_runs() {
  local environ
  for environ in /proc/[0-9]*/environ; do
    [ "$(cat "${environ%environ}comm" 2>/dev/null)" = "$1" ] || continue
    grep -q -z -x -F "WINEPREFIX=$WINEPREFIX" "$environ" 2>/dev/null && return 0
  done
  return 1
}

game_ended() {
  ! prefix_runs velkaro.exe
}

# Started from the shortcut, as the Start menu does, the game greets; a 5 typed and Alt+F4
# leave the autosave beside the installed executable, naming its own path, and end it.
(cd / && exec wine start /unix "$SHORTCUT") >"$WORK/game.log" 2>&1 ||
  fail "the shortcut did not start: $(cat "$WORK/game.log")"
play_first_start
prefix_runs velkaro.exe || fail "the game's window shows, but no velkaro.exe runs in the prefix"

# While the game runs, neither the setup nor the uninstaller (run in place, so that its
# end is seen) changes a thing: quiet, each ends at once with a failure.
shipped_state() {
  (cd "$INSTALLED" && find . -type f ! -name autosave.sud -exec md5sum {} + | LC_ALL=C sort)
}
state=$(shipped_state)
! wine "$SETUP" /S >"$WORK/setup.log" 2>&1 || fail "the setup ran over the running game"
! wine "$INSTALLED/uninstall.exe" /S "_?=$INSTALLED_WINDOWS" >"$WORK/uninstall.log" 2>&1 ||
  fail "the uninstaller ran under the running game"
[ "$(shipped_state)" = "$state" ] || fail "a setup or uninstall over the running game changed its files"
[ "$(apps_value DisplayName)" = "REG_SZ Velkaro" ] || fail "the uninstall under the running game took the Apps entry"
prefix_runs velkaro.exe || fail "the game ended at the setup or the uninstall"

press "$main" alt+F4
wait_until "the game did not end at Alt+F4" game_ended
autosave=$INSTALLED/autosave.sud
[ -f "$autosave" ] || fail "Alt+F4 left no autosave.sud beside the installed game: $(ls "$INSTALLED")"
expected_header="Velkaro Savegame - ($INSTALLED_WINDOWS\\autosave.sud)"
[ "$(sed -n 1p "$autosave" | tr -d '\r')" = "$expected_header" ] ||
  fail "the autosave's header: '$(sed -n 1p "$autosave")', expected '$expected_header'"
[ "$(second_line "$autosave")" = "$typed" ] || fail "the autosave's board: $(second_line "$autosave")"

# An install over it keeps the player's files and puts back what it ships.
printf 'Velkaro Savegame - (mine)\r\n%s\r\n' "$typed" >"$INSTALLED/mine.sud"
printf 'Velkaro Savegame - (mine too)\r\n%s\r\n' "$typed" >"$INSTALLED/puzzles/mine too.sud"
players_files() {
  (cd "$INSTALLED" && md5sum autosave.sud mine.sud "puzzles/mine too.sud")
}
before=$(players_files)
rm "$INSTALLED/puzzles/1 Beginner 01.sud"
quiet_install
[ "$(players_files)" = "$before" ] || fail "the install over the game changed the player's files"
cmp -s "$INSTALLED/puzzles/1 Beginner 01.sud" "$RELEASE/puzzles/1 Beginner 01.sud" ||
  fail "the install over the game did not put back a shipped puzzle"
[ "$(apps_value DisplayName)" = "REG_SZ Velkaro" ] || fail "the install over the game lost the Apps entry"

# The quiet uninstall, as Settings > Apps gives it: the uninstaller hands over to a copy
# of itself and ends at once, so its work is waited for.
quiet=$(apps_value QuietUninstallString)
quiet=${quiet#REG_SZ }
uninstaller=$(sed -n 's/^"\(.*\)" \/S$/\1/p' <<<"$quiet")
[ -n "$uninstaller" ] || fail "the quiet uninstall reads '$quiet'"
wine "$uninstaller" /S >"$WORK/uninstall.log" 2>&1 || fail "the quiet uninstall failed: $(cat "$WORK/uninstall.log")"
wait_until "the uninstall left the Apps entry" no_apps_entry
timeout 60 wineserver -w || true
[ -d "$INSTALLED" ] || fail "the uninstall removed the game's folder, and the player's files with it"
left=$(files_of "$INSTALLED")
expected_left=$(printf '%s\n' autosave.sud mine.sud "puzzles/mine too.sud" | LC_ALL=C sort)
[ "$left" = "$expected_left" ] || fail "the uninstall left: $left"
[ "$(players_files)" = "$before" ] || fail "the uninstall changed the player's files"
[ ! -e "$SHORTCUT" ] || fail "the uninstall left the Start-menu shortcut"

# An update from an older version that shipped files this one does not: they go, and the
# player's files stay. The older version is a small setup made here from the same script.
older=$WORK/older/velkaro-0.9.0-windows-x64
mkdir -p "$older/puzzles"
printf 'a library that the older version shipped' >"$older/Qt6Gone.dll"
printf 'Velkaro Savegame - (older)\r\n%s\r\n' "$EMPTY_LINE" >"$older/puzzles/0 Older 01.sud"
cmake -DRELEASE="$older" -DSCRIPT="$here/../../data/windows/setup.nsi" \
  -DOUTPUT="$WORK/older/setup.exe" -DMAKENSIS="$(command -v makensis)" -DVERSION=0.9.0 \
  "-DPUBLISHER=The Velkaro developers" -DICON=/usr/share/nsis/Contrib/Graphics/Icons/modern-install.ico \
  -P "$here/../../data/windows/MakeSetup.cmake" >"$WORK/older.log" 2>&1 ||
  fail "the older version's setup could not be made: $(cat "$WORK/older.log")"
wine "$WORK/older/setup.exe" /S >"$WORK/setup.log" 2>&1 || fail "the older version did not install"
[ -f "$INSTALLED/Qt6Gone.dll" ] || fail "the older version installed no Qt6Gone.dll"
quiet_install
expected_files=$( (files_of "$RELEASE"; echo uninstall.exe; echo "$expected_left") | LC_ALL=C sort)
[ "$(files_of "$INSTALLED")" = "$expected_files" ] ||
  fail "the update left: $(diff <(echo "$expected_files") <(files_of "$INSTALLED"))"
[ "$(players_files)" = "$before" ] || fail "the update changed the player's files"
[ "$(apps_value DisplayVersion)" = "REG_SZ $VERSION" ] || fail "the Apps entry after the update: $(apps_value DisplayVersion)"
