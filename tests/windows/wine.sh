# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by the tests under Wine: a Wine prefix of the test's own, made afresh in the given
# folder and ended with the test. Source it, then call new_wine_prefix FOLDER; stop_wine
# ends the prefix's programs.

export WINEDEBUG=-all
# No prompt to install Wine's Mono and Gecko: the game needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

# A copy of the prefix that VELKARO_WINE_TEMPLATE names, where one is named, is as fresh
# as a new one and far quicker to make.
new_wine_prefix() {
  export WINEPREFIX=$1
  if [ -n "${VELKARO_WINE_TEMPLATE:-}" ]; then
    cp -a "$VELKARO_WINE_TEMPLATE" "$WINEPREFIX"
    return
  fi
  # A prefix is made without a display: its first start would otherwise show a progress box.
  DISPLAY="" wineboot -i >"$WINEPREFIX.log" 2>&1 || {
    cat "$WINEPREFIX.log" >&2
    return 1
  }
  # Wine's desktop process, started without a display, would keep every later window off
  # the screen: the prefix's programs end before the game starts.
  timeout 60 wineserver -w
  # A real Windows has Tahoma and Tahoma Bold; a fresh Wine prefix has neither where
  # programs find them. Debian's fonts-wine has a free Tahoma, whose bold face has the
  # regular outlines: with it in the prefix, bold Tahoma draws no heavier than regular.
  # Without it, the system emboldens the regular face for bold text.
  cp /usr/share/wine/fonts/tahoma.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
}

stop_wine() {
  [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || return 0
  timeout 20 wineserver -k 2>/dev/null || true
  timeout 20 wineserver -w 2>/dev/null || true
}
