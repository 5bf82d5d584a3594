# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Qt for Windows, cross-built with MinGW-w64 from Debian's qt6-base source of the same
# version as the host's Qt tools (moc, rcc and uic run on the host). Sourced by
# scripts/windows.

# What the game uses of Qt, and nothing else. Debian's source lacks the tablet driver's
# folder, and without OpenGL neither dynamic GL nor DirectWrite 3 (which needs Direct2D)
# can be built.
VELKARO_QT_OPTIONS=(
  -DBUILD_SHARED_LIBS=ON
  -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  -DINPUT_opengl=no
  -DFEATURE_opengl=OFF
  -DFEATURE_dynamicgl=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_direct2d=OFF
  -DFEATURE_directwrite3=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_icu=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_testlib=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_network=OFF
  -DFEATURE_zstd=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_freetype=OFF
  -DFEATURE_pkg_config=OFF
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_doubleconversion=OFF
)

# Where cached builds lie: the machine's cache for root, the user's otherwise.
velkaro_cache_dir() {
  if [ -n "${VELKARO_CACHE_DIR:-}" ]; then
    echo "$VELKARO_CACHE_DIR"
  elif [ "$(id -u)" -eq 0 ]; then
    echo /var/cache/velkaro
  else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/velkaro"
  fi
}

velkaro_package_version() {
  dpkg-query -W -f='${Version}' "$1"
}

# The cache's name says what was built: Qt's version, the compiler's and a digest of the
# options and the toolchain file.
velkaro_windows_qt_key() {
  local qt compiler options
  qt=$(velkaro_package_version qt6-base-dev-tools)
  compiler=$(velkaro_package_version g++-mingw-w64-x86-64-posix)
  options=$( (printf '%s\n' "${VELKARO_QT_OPTIONS[@]}"; cat cmake/mingw-w64-x86_64.cmake) \
    | sha256sum | cut -c1-12)
  echo "qt-${qt//[^A-Za-z0-9.+-]/_}-mingw-${compiler//[^A-Za-z0-9.+-]/_}-$options"
}

# Debian's source of the exact version; a deb-src entry of its own, derived from the
# machine's deb entries, when the machine has none.
velkaro_fetch_qt_source() {
  local version=$1 work=$2
  if ! apt-get source --print-uris "qt6-base=$version" >/dev/null 2>&1; then
    velkaro_add_deb_src
  fi
  (cd "$work" && apt-get source --download-only "qt6-base=$version" >&2 \
    && dpkg-source -x --no-check qt6-base_*.dsc source >&2)
}

velkaro_add_deb_src() {
  local sudo=() lines=/etc/apt/sources.list.d/velkaro-deb-src.list
  local stanzas=/etc/apt/sources.list.d/velkaro-deb-src.sources sources
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Adding Debian's source packages to apt ($lines, $stanzas)" >&2
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | "${sudo[@]}" tee "$lines" >/dev/null
  fi
  for sources in /etc/apt/sources.list.d/*.sources; do
    if [ ! -f "$sources" ] || [ "$sources" = "$stanzas" ]; then
      continue
    fi
    grep -q '^URIs:.*debian' "$sources" || continue
    sed 's/^Types: deb$/Types: deb-src/' "$sources"
    echo
  done | "${sudo[@]}" tee "$stanzas" >/dev/null
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 -o Acquire::Lock::Timeout=600 update >&2
}

# Prints the prefix of Qt for Windows, building it first when the cache lacks it. The stamp,
# written last, marks a finished install; anything without one is built again.
velkaro_windows_qt() {
  local jobs=$1 cache key prefix version work start
  cache=$(velkaro_cache_dir)
  key=$(velkaro_windows_qt_key)
  prefix=$cache/$key
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    return 0
  fi
  version=$(velkaro_package_version qt6-base-dev-tools)
  echo "Building Qt $version for Windows into $prefix (minutes; once per machine)" >&2
  rm -rf "$prefix"
  mkdir -p "$cache"
  work=$(mktemp -d "$cache/qt-work-XXXXXX")
  # shellcheck disable=SC2064 # the folder is known now, and must go however this ends
  trap "rm -rf '$work'" EXIT
  start=$SECONDS
  velkaro_fetch_qt_source "$version" "$work"
  cmake -S "$work/source" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${VELKARO_QT_OPTIONS[@]}" >&2
  cmake --build "$work/build" -j"$jobs" >&2
  cmake --install "$work/build" >&2
  rm -rf "$work"
  trap - EXIT
  echo "Qt for Windows built in $((SECONDS - start)) s" >&2
  date -u +%FT%TZ >"$prefix/.complete"
  echo "$prefix"
}
