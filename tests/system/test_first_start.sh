#!/usr/bin/env bash
# A first start greets the player; closing writes an empty autosave that names itself; the
# next start restores the position without a greeting.
source "$(dirname "$0")/lib.sh"
start_x
start_game
welcome=$(wait_welcome_box)
_find_velkaro main >/dev/null && fail "the main window showed before the welcome box was dismissed"
# Space is a deletion key: it must not press the box's OK button.
press "$welcome" space
sleep 0.3
_find_velkaro not >/dev/null || fail "Space closed the welcome box"
press "$welcome" Return
main=$(wait_main_window)
[ ! -e "$GAME_DIR/autosave.sud" ] || fail "an autosave was written before any close"
press "$main" alt+F4
wait_exit
[ -f "$GAME_DIR/autosave.sud" ] || fail "no autosave after the close"
expected=$(printf 'Velkaro Savegame - (%s)\r\n%s\r\n' "$GAME_DIR/autosave.sud" "$(printf '0%.0s' $(seq 81))")
[ "$(cat "$GAME_DIR/autosave.sud")" = "$expected" ] || fail "autosave: $(od -c "$GAME_DIR/autosave.sud" | head)"
echo "first start: ok"
