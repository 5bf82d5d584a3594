#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The game finds the free Tahoma at run time where the system keeps it: with Wine's font
# folder hidden and a copy of the font in a data folder of the XDG specification, the
# board and the header look exactly as with the system's own; with no Tahoma anywhere they
# do not. Needs a mount namespace of its own (root, or unprivileged user namespaces).
source "$(dirname "$0")/lib.sh"

wine_fonts=()
for folder in /usr/share/wine/fonts /usr/lib/wine/fonts /usr/lib64/wine/fonts /usr/share/fonts/truetype/wine; do
  [ -f "$folder/tahoma.ttf" ] && wine_fonts+=("$folder")
done
[ ${#wine_fonts[@]} -gt 0 ] || fail "the free Tahoma (fonts-wine) is not installed"
if ! unshare -m --propagation private true 2>/dev/null; then
  echo "font: skipped, no mount namespace can be made here"
  exit 77
fi

mkdir -p "$WORK/empty" "$WORK/share/wine/fonts"
cp "${wine_fonts[0]}/tahoma.ttf" "$WORK/share/wine/fonts/"

# Starts the game with Wine's font folders hidden, and these data folders.
start_game_without_wine_fonts() {
  local hide="" folder
  for folder in "${wine_fonts[@]}"; do
    hide+="mount --bind '$WORK/empty' '$folder' && "
  done
  (cd "$GAME_DIR" && XDG_DATA_DIRS=$1 exec unshare -m --propagation private \
    sh -c "${hide}exec ./velkaro") >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  _pids+=("$GAME_PID")
}

# The given 5, the player's 3 and the header, as the screen shows them.
looks() {
  local main=$1
  echo "$(region_sum "$main" 9 42 52 25) $(header_sum "$main")"
}

start_x
line=$(with_cell "$(with_cell "$EMPTY_LINE" 0 0 '*5')" 1 0 3)
write_autosave "$line"

start_game
main=$(wait_main_window)
wait_board "$main" "$(looks_of_line "$line")"
with_system_font=$(looks "$main")
quit_by_menu "$main"

start_game_without_wine_fonts "$WORK/share"
main=$(wait_main_window)
wait_board "$main" "$(looks_of_line "$line")"
[ "$(looks "$main")" = "$with_system_font" ] ||
  fail "with Tahoma in a data folder the game looks other than with the system's Tahoma"
quit_by_menu "$main"

start_game_without_wine_fonts "$WORK/nowhere"
main=$(wait_main_window)
wait_board "$main" "$(looks_of_line "$line")"
[ "$(looks "$main")" != "$with_system_font" ] ||
  fail "without any Tahoma the game looks the same: the test does not see the font"
quit_by_menu "$main"
echo "font: ok"
