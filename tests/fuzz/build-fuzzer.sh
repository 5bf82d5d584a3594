#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Builds the .sud reader fuzzer with clang, which brings libFuzzer, whatever compiler builds
# the rest of the program. It needs only the reader and the writer, plain C++.
#   build-fuzzer.sh CLANG++ OUTPUT
set -euo pipefail
compiler=$1
output=$2
here=$(dirname "$(readlink -f "$0")")
src=$here/../../src
mkdir -p "$(dirname "$output")"
"$compiler" -std=c++20 -g -O1 -Wall -Wextra -Wpedantic \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$src/board/include" "$here/SudReaderFuzzer.cpp" "$src/board/SudReader.cpp" "$src/board/SudWriter.cpp" \
  -o "$output"
