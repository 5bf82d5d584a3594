#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Runs the Unprivileged cases of a Windows test program under Wine as an unprivileged user,
# with a folder of root's that takes no new file from that user, holding an autosave that
# the user may read and write; the program finds its Windows name in
# VELKARO_FOLDER_OF_ANOTHER_USER.
#   run-unprivileged-under-wine.sh PROGRAM.exe
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
if [ "$(id -u)" -ne 0 ]; then
  echo "only root can give the folder to another user than the one who runs the test" >&2
  exit 77
fi
folder=$(mktemp -d "${TMPDIR:-/tmp}/velkaro-roots-XXXXXX")
# shellcheck disable=SC2317 # called by the trap
cleanup() {
  rm -rf "$folder"
}
trap cleanup EXIT
chmod 755 "$folder"
touch "$folder/autosave.sud"
chown nobody:nogroup "$folder/autosave.sud"
export VELKARO_FOLDER_OF_ANOTHER_USER="Z:${folder//\//\\}"
"$here/../run-unprivileged.sh" "$here/run-under-wine.sh" "$1" --gtest_filter='Unprivileged*'
