# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the table of mends in docs/desktops.md from window/mends/mends.cmake:
#     cmake -P cmake/UpdateMendTable.cmake
# With -DCHECK=ON it changes nothing and fails if the table is not current,
# as the test mends_documented does.
cmake_minimum_required(VERSION 3.25)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include(${root}/cmake/Mends.cmake)
include(${root}/window/mends/mends.cmake)

set(doc ${root}/docs/desktops.md)
set(begin "<!-- The table of mends, written by cmake/UpdateMendTable.cmake. -->\n")
set(end "<!-- End of the table of mends. -->\n")
file(READ ${doc} text)
string(FIND "${text}" "${begin}" from)
string(FIND "${text}" "${end}" to)
if(from EQUAL -1 OR to LESS from)
    message(FATAL_ERROR "${doc} has no place for the table of mends: the lines\n${begin}${end}")
endif()
string(LENGTH "${begin}" length)
math(EXPR from "${from} + ${length}")
math(EXPR length "${to} - ${from}")
string(SUBSTRING "${text}" ${from} ${length} current)
mend_table(table)
if(current STREQUAL table)
    return()
endif()
if(CHECK)
    message(FATAL_ERROR "The table of mends in ${doc} is not that of window/mends/mends.cmake: "
                        "cmake -P cmake/UpdateMendTable.cmake rewrites it")
endif()
string(SUBSTRING "${text}" 0 ${from} before)
string(SUBSTRING "${text}" ${to} -1 after)
file(WRITE ${doc} "${before}${table}${after}")
message(STATUS "Wrote the table of mends in ${doc}")
