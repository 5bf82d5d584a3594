# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Debian packages the build and the game need, and those the tests need besides.
# Sourced by scripts/run, scripts/test, bench/run.sh and scripts/package, which read the
# lists.
# shellcheck shell=bash disable=SC2034
VELKARO_RUN_PACKAGES=(
  cmake g++ make ninja-build pkg-config python3
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libfontconfig-dev
  qt6-qpa-plugins qt6-wayland
  fonts-wine
)
VELKARO_TEST_PACKAGES=(
  libgtest-dev clang-format shellcheck ninja-build
  xvfb xauth xdotool openbox x11-utils x11-apps x11-xkb-utils x11-xserver-utils imagemagick
  clang libclang-rt-14-dev
  util-linux procps
  # The start-up benchmark's first frame, run once by the suite.
  libxcb-damage0-dev
  tesseract-ocr tesseract-ocr-eng
  strace
  desktop-file-utils appstream weston binutils
  # The licence check, the manual page's, the Debian package and its lint, and the two
  # ways of starting a desktop entry that the tests of an install in ~/.local use.
  reuse man-db groff-base debhelper dpkg-dev lintian libgtk-3-bin dex
  # A screen reader's view: the accessibility bus, a session bus to start it on, and the
  # client library that reads it; Qt's private headers switch Qt's accessibility on offscreen.
  at-spi2-core dbus-daemon dbus-bin python3-pyatspi
  qt6-base-private-dev
)
# The Debian package: the tools that build and check it, and what its build needs (with the
# tests that it runs).
VELKARO_PACKAGE_PACKAGES=(
  debhelper dpkg-dev lintian git
  cmake g++ make pkg-config python3 qt6-base-dev libgl-dev libxcb1-dev libfontconfig-dev
  libgtest-dev qt6-base-private-dev
)
# The benchmarks: a private X server, the map-waiter's X libraries (with the damage
# extension's, which tells the first frame), strip and readelf, strace for the file calls
# of a save, and Python for the report.
VELKARO_BENCH_PACKAGES=(
  xvfb xauth libxcb1-dev libxcb-damage0-dev binutils procps strace python3
)

# Installs whichever of the given packages are missing, through sudo when not root. Where
# neither is at hand, says which packages to install and how, and stops.
velkaro_install() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      {
        echo "These Debian packages are missing: ${missing[*]}"
        echo "There is no sudo here: install them as root, for example with"
        echo "  su -c 'apt-get update && apt-get install --no-install-recommends ${missing[*]}'"
        echo "and run this again."
      } >&2
      exit 1
    fi
    sudo=(sudo)
  fi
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
  # The setup program.
  nsis
)
