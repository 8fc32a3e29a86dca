# cmake -DSQLITE3=<shell> -DOUTPUT=<file> -DSCHEMA=<sql>;... [-DIMPORTS=<tsv>|<table>;...] [-DLOAD=<sql>;...]
#       -P BuildDatabase.cmake
# Builds a SQLite file: the schema scripts, each TSV imported as is (tab-separated, no quoting,
# first line = column names; into a table that already exists every line is a row) into a temp
# table, then the load scripts. The file is written beside
# its final name and renamed at the end, so an interrupted build never leaves half a database.
foreach(var SQLITE3 OUTPUT SCHEMA)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "BuildDatabase.cmake: ${var} is not set")
  endif()
endforeach()

get_filename_component(dir "${OUTPUT}" DIRECTORY)
get_filename_component(name "${OUTPUT}" NAME)
file(MAKE_DIRECTORY "${dir}")
set(partial "${dir}/.${name}.partial")
file(REMOVE "${partial}" "${partial}-journal")

set(commands ".bail on" ".dbconfig dqs_dml off" ".dbconfig dqs_ddl off")
foreach(script IN LISTS SCHEMA)
  list(APPEND commands ".read '${script}'")
endforeach()
list(APPEND commands ".mode ascii" ".separator \"\\t\" \"\\n\"")
foreach(import IN LISTS IMPORTS)
  string(REPLACE "|" ";" parts "${import}")
  list(GET parts 0 tsv)
  list(GET parts 1 table)
  list(APPEND commands ".import --schema temp '${tsv}' \"${table}\"")
endforeach()
foreach(script IN LISTS LOAD)
  list(APPEND commands ".read '${script}'")
endforeach()
list(APPEND commands "PRAGMA integrity_check;" "PRAGMA foreign_key_check;")

execute_process(COMMAND "${SQLITE3}" -batch "${partial}" ${commands}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(STRIP "${out}" out)
# Any complaint of the shell (a short row, a bad statement) fails the build. Double-quoted
# names that match no column are errors here, not string literals.
if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "(^|\n)ok$")
  file(REMOVE "${partial}" "${partial}-journal")
  message(FATAL_ERROR "Building ${OUTPUT} failed (${rc}):\n${err}\n${out}")
endif()
file(RENAME "${partial}" "${OUTPUT}")
