# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Makes the setup program of the Windows release folder with NSIS: lists what the folder
# holds for setup.nsi to install and to remove again, then runs makensis.
#   RELEASE    the release folder, made by MakeRelease.cmake
#   SCRIPT     setup.nsi
#   OUTPUT     the setup program to make
#   MAKENSIS   the makensis program
#   VERSION    the game's version, three numbers
#   PUBLISHER  who publishes the game, as Settings > Apps shows it
#   ICON       the game's icon file
foreach(variable RELEASE SCRIPT OUTPUT MAKENSIS VERSION PUBLISHER ICON)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "MakeSetup.cmake needs -D${variable}=...")
  endif()
endforeach()

# A path in the installed folder as NSIS reads it: in quotes, with Windows' separators,
# and each $ of a file's name doubled, as NSIS reads a $ as the start of a variable.
function(installed_path out path)
  string(REPLACE "$" "$$" path "${path}")
  string(REPLACE "/" "\\" path "${path}")
  if(path STREQUAL "")
    set(${out} "\"$INSTDIR\"" PARENT_SCOPE)
  else()
    set(${out} "\"$INSTDIR\\${path}\"" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${RELEASE} ${RELEASE}/*)
list(SORT files)
set(install "")
set(remove "")
set(folders "")
set(size 0)
set(current_folder "none yet")
foreach(file IN LISTS files)
  get_filename_component(folder "${file}" DIRECTORY)
  if(NOT folder STREQUAL current_folder)
    installed_path(target "${folder}")
    string(APPEND install "SetOutPath ${target}\n")
    set(current_folder "${folder}")
    while(NOT folder STREQUAL "")
      list(APPEND folders "${folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
  endif()
  string(REPLACE "$" "$$" source "${RELEASE}/${file}")
  string(APPEND install "File \"${source}\"\n")
  installed_path(target "${file}")
  string(APPEND remove "Delete ${target}\n")
  file(SIZE "${RELEASE}/${file}" bytes)
  math(EXPR size "${size} + ${bytes}")
endforeach()
# Folders go once they are empty, the deepest first; one that holds a player's file stays.
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
  installed_path(target "${folder}")
  string(APPEND remove "RMDir ${target}\n")
endforeach()
# Settings > Apps shows the size in KB.
math(EXPR size_kb "(${size} + 1023) / 1024")

get_filename_component(work ${OUTPUT} DIRECTORY)
file(WRITE ${work}/setup-install.nsh "${install}")
file(WRITE ${work}/setup-remove.nsh "${remove}")
execute_process(COMMAND ${MAKENSIS} -V2 -NOCD
    -DVERSION=${VERSION} -DPUBLISHER=${PUBLISHER} -DICON=${ICON} -DOUTFILE=${OUTPUT}
    -DSIZE_KB=${size_kb}
    -DINSTALL_FILES=${work}/setup-install.nsh -DREMOVE_FILES=${work}/setup-remove.nsh
    ${SCRIPT}
  COMMAND_ERROR_IS_FATAL ANY)
