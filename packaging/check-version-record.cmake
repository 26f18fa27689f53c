# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that every hand-written record of the program's version says VERSION,
# and that the Windows resource script configured into a complete one:
#   cmake -DVERSION=... -DMETAINFO=... -DCHANGELOG=... -DMANUAL=... -DRC_FILE=...
#         -P check-version-record.cmake
cmake_minimum_required(VERSION 3.21)

function(expect_capture file regex what)
    file(READ "${file}" text)
    if(NOT text MATCHES "${regex}")
        message(SEND_ERROR "${file}: no ${what}")
    elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
        message(SEND_ERROR "${file}: ${what} is ${CMAKE_MATCH_1}, the program is ${VERSION}")
    endif()
endfunction()

function(expect_line file line)
    file(STRINGS "${file}" lines)
    if(NOT line IN_LIST lines)
        message(SEND_ERROR "${file}: missing the line: ${line}")
    endif()
endfunction()

expect_capture("${METAINFO}" "<release version=\"([^\"]*)\"" "newest release")
expect_capture("${CHANGELOG}" "^velmora \\(([^)]*)\\)" "newest changelog entry")
expect_capture("${MANUAL}" "\\.TH VELMORA 1 [^ ]+ \"velmora ([^\"]*)\"" "version in the title line")

string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 revision)
math(EXPR minor "${minor}")
math(EXPR revision "${revision}")
set(windows_version "${major},${minor},0,${revision}")
expect_line("${RC_FILE}" "FILEVERSION ${windows_version}")
expect_line("${RC_FILE}" "PRODUCTVERSION ${windows_version}")
expect_line("${RC_FILE}" "            VALUE \"FileVersion\", \"${VERSION}\"")
expect_line("${RC_FILE}" "            VALUE \"ProductVersion\", \"${VERSION}\"")
expect_line("${RC_FILE}" "        VALUE \"Translation\", 0x0410, 1200")

file(READ "${RC_FILE}" rc)
if(rc MATCHES "@[A-Za-z_]+@")
    message(SEND_ERROR "${RC_FILE}: ${CMAKE_MATCH_0} was not replaced")
endif()
if(NOT rc MATCHES "ICON \"([^\"]+)\"")
    message(SEND_ERROR "${RC_FILE}: no icon")
elseif(NOT EXISTS "${CMAKE_MATCH_1}")
    message(SEND_ERROR "${RC_FILE}: the icon ${CMAKE_MATCH_1} does not exist")
endif()
