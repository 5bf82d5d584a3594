# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Debian packages the build and the game need, and those the tests need besides.
# Sourced by scripts/run, scripts/test and scripts/bench.
VELKARO_RUN_PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  qt6-qpa-plugins qt6-wayland
  fonts-wine
)
VELKARO_TEST_PACKAGES=(
  libgtest-dev clang-format
  xvfb xauth xdotool openbox x11-utils x11-apps x11-xkb-utils x11-xserver-utils imagemagick
  clang libclang-rt-14-dev
  util-linux procps
  tesseract-ocr tesseract-ocr-eng
  strace
  desktop-file-utils appstream weston binutils
  # A screen reader's view: the accessibility bus, a session bus to start it on, and the
  # client library that reads it; Qt's private headers switch Qt's accessibility on offscreen.
  at-spi2-core dbus-daemon dbus-bin python3-pyatspi
  qt6-base-private-dev
)
# The benchmarks: a private X server, the map-waiter's X library, strip and readelf.
VELKARO_BENCH_PACKAGES=(
  xvfb xauth libxcb1-dev binutils procps
)

# Installs whichever of the given packages are missing, through sudo when not root.
velkaro_install() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
}
# The Windows build (scripts/windows) and its tests: the MinGW-w64 cross compilers with
# POSIX threads, the host's Qt tools, Ninja, Debian's source tools for Qt's source, Python
# for the icon, GoogleTest's source, and Wine with its free fonts to run it all.
VELKARO_WINDOWS_PACKAGES=(
  cmake ninja-build dpkg-dev xz-utils python3
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  qt6-base-dev-tools qt6-base-dev
  googletest
  wine wine64 fonts-wine unzip
)
