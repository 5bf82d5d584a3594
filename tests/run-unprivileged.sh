#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Runs a test program as an unprivileged user, so that file permissions hold for it. The
# user gets a home and XDG folders of its own below the caller's home.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
own=$(mktemp -d "$HOME/nobody-XXXXXX")
chmod 755 "$own"
export HOME=$own
export XDG_CONFIG_HOME=$own/.config XDG_DATA_HOME=$own/.local/share XDG_CACHE_HOME=$own/.cache
export XDG_STATE_HOME=$own/.local/state XDG_RUNTIME_DIR=$own/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
chown -R nobody:nogroup "$own"
exec setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
