#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Runs one test with a home and XDG folders of its own, removed when it ends: what Qt's
# file dialogs remember (~/.config/QtProject.conf) or any cache would otherwise land in
# the home of whoever runs the tests, and later runs would read it back.
#   with-own-home.sh COMMAND [ARGUMENTS...]
set -euo pipefail
base=$(mktemp -d "${TMPDIR:-/tmp}/velkaro-home-XXXXXX")
# Tests that run the game as an unprivileged user make its home below this one.
chmod 755 "$base"
# shellcheck disable=SC2317 # run by the trap
cleanup() {
  chmod -R u+w "$base" 2>/dev/null || true
  rm -rf "$base"
}
trap cleanup EXIT
export HOME=$base/home
export XDG_CONFIG_HOME=$HOME/.config
export XDG_DATA_HOME=$HOME/.local/share
export XDG_CACHE_HOME=$HOME/.cache
export XDG_STATE_HOME=$HOME/.local/state
export XDG_RUNTIME_DIR=$base/runtime
mkdir -p -m 755 "$HOME"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
status=0
"$@" || status=$?
exit "$status"
