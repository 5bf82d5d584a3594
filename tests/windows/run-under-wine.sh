#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Runs a Windows console program (a test binary) under Wine in a prefix of its own, and
# fails as it does.
#   run-under-wine.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/wine.sh"
program=$(readlink -f "$1")
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/velkaro-wine-XXXXXX")
# shellcheck disable=SC2317 # called by the trap
cleanup() {
  stop_wine
  rm -rf "$work"
}
trap cleanup EXIT
new_wine_prefix "$work/prefix"
status=0
wine "$program" "$@" || status=$?
exit "$status"
