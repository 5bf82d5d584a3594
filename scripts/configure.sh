# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Configures a build folder from its preset, for scripts/run and scripts/test.
# shellcheck shell=bash

# The presets build with Ninja. A folder that an earlier configure made with another
# generator (Make, before the presets named one) cannot be configured again with Ninja, so
# that configure's cache goes first: only the cache, so that the rest of the folder stays
# (build-game/autosave.sud, the game in progress, for one).
#   velkaro_configure PRESET FOLDER [cmake options...]
velkaro_configure() {
  local preset=$1 dir=$2
  shift 2
  if [ -f "$dir/CMakeCache.txt" ] &&
    ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
    echo "$dir was configured with another generator: configuring it again with Ninja" >&2
    rm -rf -- "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  cmake --preset "$preset" "$@"
}
