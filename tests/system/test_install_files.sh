#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# What cmake --install puts into a prefix: a desktop entry and AppStream metainfo that the
# freedesktop validators pass and that name each other, the launcher and the icons that
# are there, an icon of each size in its theme folder, the shipped puzzles beside the
# game, and nothing that points back into the build.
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

for size in 32 64 128 256 512; do
  icon=$PREFIX/share/icons/hicolor/${size}x$size/apps/$app_id.png
  [ -f "$icon" ] || fail "no $size pixel icon: $icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] ||
    fail "the $size pixel icon measures $(identify -format '%wx%h' "$icon")"
done

for key in Exec TryExec; do
  [ -x "$PREFIX/bin/$(field "$key")" ] || fail "the desktop entry's $key names no installed program: $(field "$key")"
done

if [ -d "$SOURCE_PUZZLES" ]; then
  shipped=$(cd "$SOURCE_PUZZLES" && find . -maxdepth 1 -name '*.sud' -printf '%f\n' | sort)
  installed=$(cd "$INSTALLED_DIR" && find . -maxdepth 1 -name '*.sud' -printf '%f\n' | sort)
  [ -n "$shipped" ] || fail "the source tree's puzzles folder holds no puzzle"
  [ "$installed" = "$shipped" ] || fail "the installed puzzles are not the shipped ones: $installed"
fi

# The build may be deleted after the install.
build_dir=$(readlink -f "$VELKARO_BUILD_DIR")
source_dir=$SOURCE_DIR
if grep -rlI -e "$build_dir" -e "$source_dir" "$PREFIX" >"$WORK/found.log"; then
  fail "installed files name the build or source tree: $(cat "$WORK/found.log")"
fi
if readelf -d "$INSTALLED_DIR/velkaro" | grep -E 'R(UN)?PATH' | grep -q -e "$build_dir" -e "$source_dir"; then
  fail "the installed game looks for libraries in the build: $(readelf -d "$INSTALLED_DIR/velkaro" | grep -E 'R(UN)?PATH')"
fi
echo "install files: ok"
