# Installs the build into a scratch prefix and checks what a desktop gets: the program, its
# desktop entry, the figure's MIME type and the icon, accepted by the desktop's own tools.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
# A tool that is missing fails the test when its package could be installed (scripts/setup
# installs it); only where the package cannot be installed at all does the test skip.

function(require_tool var program package)
  find_program(_found ${program})
  if(_found)
    set(${var} "${_found}" PARENT_SCOPE)
    unset(_found CACHE)
    return()
  endif()
  unset(_found CACHE)
  find_program(_apt apt-cache)
  if(_apt)
    execute_process(COMMAND "${_apt}" policy ${package} OUTPUT_VARIABLE _policy ERROR_QUIET)
    if(_policy MATCHES "Candidate: *([^ \n]+)" AND NOT CMAKE_MATCH_1 STREQUAL "(none)")
      message(FATAL_ERROR "${program} is missing: scripts/setup installs ${package}")
    endif()
  endif()
  message(STATUS "SKIPPED: ${program} cannot be installed here (no package ${package})")
  set(${var} "" PARENT_SCOPE)
endfunction()

function(expect_file path)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "the install has no ${path}")
  endif()
endfunction()

function(expect_line file line)
  file(STRINGS "${file}" _lines)
  list(FIND _lines "${line}" _at)
  if(_at LESS 0)
    message(FATAL_ERROR "${file} has no line '${line}'")
  endif()
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}\n${err}")
endif()

expect_file(bin/plexa)
expect_file(share/applications/plexa.desktop)
expect_file(share/mime/packages/plexa.xml)
expect_file(share/icons/hicolor/scalable/apps/plexa.svg)

set(entry "${PREFIX}/share/applications/plexa.desktop")
foreach(line "Exec=plexa %f" "Icon=plexa" "MimeType=application/x-plexa-figure;" "Categories=Science;Chemistry;")
  expect_line("${entry}" "${line}")
endforeach()
file(READ "${PREFIX}/share/icons/hicolor/scalable/apps/plexa.svg" icon)
if(NOT icon MATCHES "<svg")
  message(FATAL_ERROR "the icon is no SVG picture")
endif()

execute_process(COMMAND "${PREFIX}/bin/plexa" --version RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "^Plexa [0-9]")
  message(FATAL_ERROR "the installed program does not run: ${status} ${out}")
endif()

require_tool(validate desktop-file-validate desktop-file-utils)
require_tool(update update-mime-database shared-mime-info)
if(NOT validate OR NOT update)
  return()
endif()

execute_process(COMMAND "${validate}" "${entry}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR out MATCHES "error" OR err MATCHES "error")
  message(FATAL_ERROR "desktop-file-validate refuses the entry (${status}):\n${out}\n${err}")
endif()

execute_process(COMMAND "${update}" "${PREFIX}/share/mime" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR err MATCHES "[Ee]rror|[Ww]arning")
  message(FATAL_ERROR "update-mime-database refuses the type (${status}):\n${out}\n${err}")
endif()
expect_file(share/mime/application/x-plexa-figure.xml)
# The name proposes the type; the first record decides it.
expect_line("${PREFIX}/share/mime/globs2" "50:application/x-plexa-figure:*.fig")
expect_line("${PREFIX}/share/mime/subclasses" "application/x-plexa-figure text/plain")
# The magic file is binary: its printable strings hold the rule.
file(STRINGS "${PREFIX}/share/mime/magic" magic)
if(NOT magic MATCHES "application/x-plexa-figure" OR NOT magic MATCHES "001FIL")
  message(FATAL_ERROR "the MIME database has no content rule for Plexa figures")
endif()
message(STATUS "the install holds the program, its desktop entry, MIME type and icon")
