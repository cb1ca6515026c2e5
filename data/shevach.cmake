# The template of the betterment-tax deal database, "Shevach.vlx.zrv" (the
# program copies it to "Shevach.VLX" when that is missing), built from the
# schema in data/shevach.
set(_shevach_schema ${CMAKE_CURRENT_LIST_DIR}/shevach/schema.sql)
set(_shevach_out ${VARNEL_FAMILY_OUT}/Shevach.vlx.zrv)
add_custom_command(
  OUTPUT ${_shevach_out}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${_shevach_out}.tmp
  COMMAND ${SQLITE3_CLI} -bail -batch ${_shevach_out}.tmp ".read \"${_shevach_schema}\""
  COMMAND ${CMAKE_COMMAND} -E rename ${_shevach_out}.tmp ${_shevach_out}
  DEPENDS ${_shevach_schema}
  COMMENT "Building the betterment-tax template Shevach.vlx.zrv"
  VERBATIM)
add_custom_target(shevach_template ALL DEPENDS ${_shevach_out})
