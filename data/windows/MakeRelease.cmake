# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Makes the Windows release folder afresh, strips what it holds, and zips it beside itself.
#   RELEASE      the folder to make; the zip is RELEASE.zip
#   BESIDE_GAME  files for the folder itself, |-separated
#   PLUGINS      SUBFOLDER/FILE pairs for Qt's plugins, |-separated
#   PUZZLES      the puzzle files, copied to puzzles/, |-separated
#   LICENCES     SOURCE=NAME pairs, each copied to licences/NAME, |-separated
#   STRIP        the strip program for Windows binaries
foreach(variable RELEASE BESIDE_GAME PLUGINS PUZZLES LICENCES STRIP)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "MakeRelease.cmake needs -D${variable}=...")
  endif()
  string(REPLACE "|" ";" ${variable} "${${variable}}")
endforeach()

file(REMOVE_RECURSE ${RELEASE} ${RELEASE}.zip)
file(COPY ${BESIDE_GAME} DESTINATION ${RELEASE})
file(COPY ${PUZZLES} DESTINATION ${RELEASE}/puzzles)
foreach(plugin IN LISTS PLUGINS)
  string(FIND "${plugin}" "/" slash)
  string(SUBSTRING "${plugin}" 0 ${slash} folder)
  math(EXPR start "${slash} + 1")
  string(SUBSTRING "${plugin}" ${start} -1 file)
  file(COPY ${file} DESTINATION ${RELEASE}/${folder})
endforeach()

foreach(licence IN LISTS LICENCES)
  string(REPLACE "=" ";" licence "${licence}")
  list(GET licence 0 source)
  list(GET licence 1 name)
  configure_file(${source} ${RELEASE}/licences/${name} COPYONLY)
endforeach()

file(GLOB_RECURSE binaries ${RELEASE}/*.exe ${RELEASE}/*.dll)
foreach(binary IN LISTS binaries)
  execute_process(COMMAND ${STRIP} --strip-unneeded ${binary} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

get_filename_component(parent ${RELEASE} DIRECTORY)
get_filename_component(name ${RELEASE} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${name}.zip --format=zip ${name}
  WORKING_DIRECTORY ${parent} COMMAND_ERROR_IS_FATAL ANY)
