#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The scripts' package installer for someone who is not root and has no sudo: a missing
# package is named together with a way to install it, and the script stops with a
# non-zero status; with nothing missing it goes on. Run as nobody when run as root.
#   test_without_sudo.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/velkaro-no-sudo-XXXXXX")
trap 'rm -rf -- "$work"' EXIT
chmod 755 "$work"

# The installer, where the player can read it, and a PATH with what it needs and no sudo.
cp "$source_dir/scripts/packages.sh" "$work/packages.sh"
chmod 644 "$work/packages.sh"
mkdir "$work/bin"
for tool in bash dpkg-query grep id; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
as_player=()
[ "$(id -u)" != 0 ] || as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)

# Runs the installer on the packages given; prints its status and then what it said.
install_as_player() {
  local status=0
  # shellcheck disable=SC2016 # the script's own variables
  (cd / && "${as_player[@]}" env PATH="$work/bin" bash -c \
    'set -e; source "$1"; shift; velkaro_install "$@"; echo "went on"' \
    sh "$work/packages.sh" "$@") >"$work/said" 2>&1 || status=$?
  echo "$status"
  cat "$work/said"
}

said=$(install_as_player bash velkaro-no-such-package)
status=${said%%$'\n'*}
[ "$status" != 0 ] || { echo "FAIL: the installer went on without the package: $said" >&2; exit 1; }
for words in "velkaro-no-such-package" "su -c" "apt-get install"; do
  [[ $said == *"$words"* ]] || { echo "FAIL: the installer did not say '$words': $said" >&2; exit 1; }
done
[[ $said != *"went on"* ]] || { echo "FAIL: the script went on: $said" >&2; exit 1; }
grep -qx "These Debian packages are missing: velkaro-no-such-package" <<<"$said" ||
  { echo "FAIL: the installer did not name just the missing package: $said" >&2; exit 1; }

said=$(install_as_player bash)
[ "$said" = $'0\nwent on' ] || { echo "FAIL: with nothing missing the installer said: $said" >&2; exit 1; }
echo "without sudo: ok"
