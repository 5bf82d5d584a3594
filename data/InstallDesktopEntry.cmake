# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Run by cmake --install: writes the desktop entry with the launcher's full installed path
# in Exec and TryExec, so that the menu starts the game whatever the session's PATH, and
# installs it. Set beforehand: VELKARO_APP_ID, VELKARO_INSTALL_BINDIR,
# VELKARO_INSTALL_APPLICATIONS, VELKARO_DESKTOP_TEMPLATE and VELKARO_DESKTOP_STAGING.

function(prefixed result folder)
  if(IS_ABSOLUTE "${folder}")
    set(${result} "${folder}" PARENT_SCOPE)
  else()
    set(${result} "${CMAKE_INSTALL_PREFIX}/${folder}" PARENT_SCOPE)
  endif()
endfunction()

# A string value of a desktop entry: its backslashes doubled.
function(desktop_string result text)
  string(REPLACE "\\" "\\\\" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# The program of an Exec key: quoted when it holds a reserved character, with the four
# that a quoted argument escapes escaped, and a field code's % doubled.
function(exec_program result path)
  string(REPLACE "%" "%%" path "${path}")
  if(path MATCHES "[^-A-Za-z0-9_./+,:=@]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" path "${path}")
    set(path "\"${path}\"")
  endif()
  desktop_string(path "${path}")
  set(${result} "${path}" PARENT_SCOPE)
endfunction()

prefixed(bindir "${VELKARO_INSTALL_BINDIR}")
set(launcher "${bindir}/velkaro")
if(launcher MATCHES "[\n\r\t]")
  message(FATAL_ERROR "A desktop entry cannot name a launcher whose path holds a line break or tab: ${launcher}")
endif()
exec_program(VELKARO_EXEC "${launcher}")
desktop_string(VELKARO_TRY_EXEC "${launcher}")

# Parallel installs from one build into different prefixes each write their own entry.
string(MD5 staging_key "$ENV{DESTDIR}${launcher}")
set(entry "${VELKARO_DESKTOP_STAGING}/${staging_key}/${VELKARO_APP_ID}.desktop")
configure_file("${VELKARO_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
prefixed(applications "${VELKARO_INSTALL_APPLICATIONS}")
file(INSTALL "${entry}" DESTINATION "${applications}"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
