#!/usr/bin/env bash
# Runs a test program as an unprivileged user, so that file permissions hold for it.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
export HOME=/tmp
exec setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
