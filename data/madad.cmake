# The shared tables database "Madad.VLX" (one folder above every program),
# built from the schema and the published figures in data/tables.
set(_madad_dir ${CMAKE_CURRENT_LIST_DIR}/tables)
set(_madad_out ${VARNEL_FAMILY_OUT}/Madad.VLX)
set(_madad_tables Madad ShevachMdd mas_company rate_single_old rate_single_not_old
                  mas_single_old mas_single_not_old ptor)

set(_madad_import "")
set(_madad_csv "")
foreach(_t ${_madad_tables})
  string(APPEND _madad_import ".import --csv --skip 1 \"${_madad_dir}/${_t}.csv\" ${_t}\n")
  list(APPEND _madad_csv ${_madad_dir}/${_t}.csv)
endforeach()
set(_madad_script ${CMAKE_CURRENT_BINARY_DIR}/madad_import.sql)
file(CONFIGURE OUTPUT ${_madad_script} CONTENT "${_madad_import}" @ONLY)

add_custom_command(
  OUTPUT ${_madad_out}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${_madad_out}.tmp
  COMMAND ${SQLITE3_CLI} -bail -batch ${_madad_out}.tmp
          ".read \"${_madad_dir}/schema.sql\""
          ".read \"${_madad_script}\""
          ".read \"${_madad_dir}/rows.sql\""
  COMMAND ${CMAKE_COMMAND} -E rename ${_madad_out}.tmp ${_madad_out}
  DEPENDS ${_madad_dir}/schema.sql ${_madad_dir}/rows.sql ${_madad_csv} ${_madad_script}
  COMMENT "Building the shared tables database Madad.VLX"
  VERBATIM)
add_custom_target(madad_vlx ALL DEPENDS ${_madad_out})
