# The templates of the yearly return database, "D2019.VLX.ZRV" and
# "D2018.VLX.ZRV" (the installation copies one to "D" & year & ".VLX"), built
# from the schema in data/yearly. Both years share one schema.
set(_yearly_schema ${CMAKE_CURRENT_LIST_DIR}/yearly/schema.sql)
set(_yearly_outs "")
foreach(_year 2019 2018)
  set(_out ${VARNEL_FAMILY_OUT}/D${_year}.VLX.ZRV)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${_out}.tmp
    COMMAND ${SQLITE3_CLI} -bail -batch ${_out}.tmp ".read \"${_yearly_schema}\""
    COMMAND ${CMAKE_COMMAND} -E rename ${_out}.tmp ${_out}
    DEPENDS ${_yearly_schema}
    COMMENT "Building the yearly return template D${_year}.VLX.ZRV"
    VERBATIM)
  list(APPEND _yearly_outs ${_out})
endforeach()
add_custom_target(yearly_templates ALL DEPENDS ${_yearly_outs})
