#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# What cmake --install puts into a prefix: a desktop entry and AppStream metainfo that the
# freedesktop validators pass and that name each other, the launcher and the icons that
# are there by their full paths, an icon of each size in its theme folder, one version in
# the metainfo, NEWS and the Debian changelog, a manual page that man reads without a
# warning, a stripped game, the shipped puzzles as data, and nothing that points back into
# the build. An install under umask 000 opens nothing to others, and the uninstall target
# removes what an install put there, names with blanks and all.
source "$(dirname "$0")/lib.sh"
private_home

install_game

mapfile -t entries < <(find "$PREFIX/share/applications" -name '*.desktop')
mapfile -t metainfos < <(find "$PREFIX/share/metainfo" -name '*.metainfo.xml')
[ "${#entries[@]}" = 1 ] || fail "expected one desktop entry, found: ${entries[*]}"
[ "${#metainfos[@]}" = 1 ] || fail "expected one metainfo file, found: ${metainfos[*]}"
entry=${entries[0]}
metainfo=${metainfos[0]}
app_id=$(basename "$entry" .desktop)

desktop-file-validate "$entry" >"$WORK/validate.log" 2>&1 ||
  fail "desktop-file-validate: $(cat "$WORK/validate.log")"
[ ! -s "$WORK/validate.log" ] || fail "desktop-file-validate has hints: $(cat "$WORK/validate.log")"
appstreamcli validate --no-net "$metainfo" >"$WORK/validate.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$WORK/validate.log")"
appstreamcli validate-tree --no-net "$PREFIX" >"$WORK/validate.log" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$WORK/validate.log")"

field() {
  sed -n "s/^$1=//p" "$entry"
}

# The metainfo, the desktop entry and the icons go by one name.
metainfo_text() {
  tr -d '\n' <"$metainfo" | grep -o "$1" | sed 's/<[^>]*>//g'
}
[ "$(metainfo_text '<id>[^<]*</id>')" = "$app_id" ] ||
  fail "the metainfo's id is '$(metainfo_text '<id>[^<]*</id>')', the desktop entry is $app_id.desktop"
[ "$(metainfo_text '<launchable type="desktop-id">[^<]*</launchable>')" = "$app_id.desktop" ] ||
  fail "the metainfo does not launch $app_id.desktop"
[ "$(basename "$metainfo")" = "$app_id.metainfo.xml" ] || fail "metainfo file name: $(basename "$metainfo")"
metainfo_text '<content_rating type="oars-1.1"/>' >/dev/null || fail "the metainfo has no content rating"
metainfo_text '<screenshot type="default">.*</screenshot>' | grep -q ' https://[^ ]*\.png ' ||
  fail "the metainfo has no screenshot"
[ "$(field Icon)" = "$app_id" ] || fail "the desktop entry's icon is '$(field Icon)', not $app_id"

for size in 16 24 32 48 64 128 256 512; do
  icon=$PREFIX/share/icons/hicolor/${size}x$size/apps/$app_id.png
  [ -f "$icon" ] || fail "no $size pixel icon: $icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] ||
    fail "the $size pixel icon measures $(identify -format '%wx%h' "$icon")"
done

# The menu entry names the launcher by its full path, whatever the session's PATH.
for key in Exec TryExec; do
  [ "$(field "$key")" = "$PREFIX/bin/velkaro" ] || fail "the desktop entry's $key is '$(field "$key")'"
done
[ -x "$PREFIX/bin/velkaro" ] || fail "the launcher is not installed"

# The version is given once, and what names it agrees.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$VELKARO_BUILD_DIR/CMakeCache.txt")
[ -n "$version" ] || fail "the build has no project version"
metainfo_text '<project_license>[^<]*</project_license>' | grep -qx MIT ||
  fail "the metainfo's project licence is not MIT"
metainfo_text '<metadata_license>[^<]*</metadata_license>' | grep -qx MIT ||
  fail "the metainfo's metadata licence is not MIT"
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\">" "$metainfo" ||
  fail "the metainfo has no release $version with its date"
grep -q "^Velkaro $version\b" "$SOURCE_DIR/NEWS" || fail "NEWS says nothing of $version"
head -n 1 "$SOURCE_DIR/debian/changelog" | grep -q "^velkaro ($version-" ||
  fail "debian/changelog does not begin with $version: $(head -n 1 "$SOURCE_DIR/debian/changelog")"

# The manual page, in the games section, reads without a warning of man's.
page=$PREFIX/share/man/man6/velkaro.6
[ -f "$page" ] || fail "no manual page in $PREFIX/share/man/man6"
MANWIDTH=80 man --warnings -l "$page" >"$WORK/man.txt" 2>"$WORK/man.log" || fail "man: $(cat "$WORK/man.log")"
[ ! -s "$WORK/man.log" ] || fail "man warns about the manual page: $(cat "$WORK/man.log")"
for words in "Velkaro $version" "autosave.sud" "XDG_DATA_HOME" "File, Load" "Backspace" "velkaro [--help | --version]"; do
  grep -qF "$words" "$WORK/man.txt" || fail "the manual page says nothing of $words"
done

# Every player runs a copy of the game, and every start runs the launcher: neither carries
# symbols or debugging information.
for program in "$INSTALLED_DIR/velkaro" "$PREFIX/bin/velkaro"; do
  if readelf -S --wide "$program" | grep -E -q '\.(symtab|debug_[a-z]+) '; then
    fail "$program is not stripped: $(readelf -S --wide "$program" | grep -E -o '\.(symtab|debug_[a-z]+)' | tr '\n' ' ')"
  fi
done

if [ -d "$SOURCE_PUZZLES" ]; then
  shipped=$(cd "$SOURCE_PUZZLES" && find . -maxdepth 1 -name '*.sud' -printf '%f\n' | sort)
  installed=$(cd "$INSTALLED_PUZZLES" && find . -maxdepth 1 -name '*.sud' -printf '%f\n' | sort)
  [ -n "$shipped" ] || fail "the source tree's puzzles folder holds no puzzle"
  [ "$installed" = "$shipped" ] || fail "the installed puzzles are not the shipped ones: $installed"
fi
# The puzzles are data, and only the game and the launcher are programs.
programs=$(cd "$PREFIX" && find . -type f -perm /111 | sort)
expected=$(printf '%s\n' "./${INSTALLED_DIR#"$PREFIX"/}/velkaro" ./bin/velkaro | sort)
[ "$programs" = "$expected" ] || fail "the executable files installed are: $programs"

# The build may be deleted after the install.
build_dir=$(readlink -f "$VELKARO_BUILD_DIR")
source_dir=$SOURCE_DIR
if grep -rlI -e "$build_dir" -e "$source_dir" "$PREFIX" >"$WORK/found.log"; then
  fail "installed files name the build or source tree: $(cat "$WORK/found.log")"
fi
if readelf -d "$INSTALLED_DIR/velkaro" | grep -E 'R(UN)?PATH' | grep -q -e "$build_dir" -e "$source_dir"; then
  fail "the installed game looks for libraries in the build: $(readelf -d "$INSTALLED_DIR/velkaro" | grep -E 'R(UN)?PATH')"
fi
# An install made under umask 000, into a prefix whose name holds blanks and characters
# that a desktop entry quotes, then the uninstall target.
again="$WORK/a prefix with \"quotes\", \$dollars & 100% blanks"
uninstall() {
  cmake --build "$VELKARO_BUILD_DIR" --target uninstall
}
INSTALL_UMASK=000 install_into "$again"
cp "$again/share/applications/$app_id.desktop" "$WORK/quoted.desktop"
open=$(find "$again" -perm /022 ! -type l -printf '%M %p\n')
[ -z "$open" ] || fail "an install under umask 000 leaves these open to others: $open"
desktop-file-validate "$WORK/quoted.desktop" >"$WORK/validate.log" 2>&1 ||
  fail "desktop-file-validate on the quoted entry: $(cat "$WORK/validate.log")"
# shellcheck disable=SC2016 # the dollar sign is the file name's own
quoted='"/tmp/'${WORK#/tmp/}'/a prefix with \\"quotes\\", \\$dollars & 100%% blanks/bin/velkaro"'
[ "$(sed -n 's/^Exec=//p' "$WORK/quoted.desktop")" = "$quoted" ] ||
  fail "the quoted Exec is $(sed -n 's/^Exec=//p' "$WORK/quoted.desktop"), expected $quoted"
install_into "$again" uninstall
left=$(find "$again" ! -type d)
[ -z "$left" ] || fail "the uninstall left: $left"
[ -z "$(find "$again" -type d -name velkaro)" ] || fail "the uninstall left the game's folders: $(find "$again" -type d)"
echo "install files: ok"
