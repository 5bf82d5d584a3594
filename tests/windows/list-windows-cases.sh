#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Lists the cases of a Windows test program under Wine and writes them as CTest entries of
# their own, one a case, so that a failure under Wine names its case. The Wine prefix made
# for the listing stays as the template that each case's own prefix is copied from (a copy
# takes a second, a new prefix several).
#   list-windows-cases.sh PROGRAM.exe TEMPLATE_FOLDER OUTPUT.cmake LABEL
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/wine.sh"
program=$(readlink -f "$1")
template=$2
output=$3
label=$4

rm -rf "$template"
mkdir -p "$(dirname "$template")"
trap stop_wine EXIT
new_wine_prefix "$template"
listing=$(wine "$program" --gtest_list_tests) || {
  echo "$program could not list its cases under Wine" >&2
  exit 1
}
stop_wine

# GoogleTest lists "Suite." and then "  Case" lines; parameters follow a "#".
cases=()
suite=""
while IFS= read -r line; do
  line=${line%$'\r'}
  case $line in
    "  "*)
      name=${line#  }
      [ -n "$suite" ] && cases+=("$suite${name%% *}")
      ;;
    *. | *".  #"*) suite=${line%% *} ;;
  esac
done <<<"$listing"
[ ${#cases[@]} -gt 0 ] || {
  echo "$program listed no cases under Wine" >&2
  exit 1
}

{
  echo "# Written by list-windows-cases.sh from $program"
  for case in "${cases[@]}"; do
    echo "add_test([=[windows_core.$case]=] [=[$here/../with-own-home.sh]=]" \
      "[=[$here/run-under-wine.sh]=] [=[$program]=] [=[--gtest_filter=$case]=])"
    # Passed only when the one case ran and passed: a filter that no longer matches its
    # case runs nothing, and would otherwise pass.
    echo "set_tests_properties([=[windows_core.$case]=] PROPERTIES LABELS $label" \
      "ENVIRONMENT [=[VELKARO_WINE_TEMPLATE=$template]=]" \
      "PASS_REGULAR_EXPRESSION [=[\\[  PASSED  \\] 1 test\\.]=]" \
      "SKIP_REGULAR_EXPRESSION [=[\\[  SKIPPED \\] 1 test]=])"
  done
} >"$output.new"
mv "$output.new" "$output"
echo "${#cases[@]} Windows cases listed"
