# The template of the form-6111 report database, "Femtar10.VLX.ZRV" (the
# program copies it to "Femtar10.VLX" when that is missing), built from the
# schema in data/form6111.
set(_femtar_schema ${CMAKE_CURRENT_LIST_DIR}/form6111/schema.sql)
set(_femtar_out ${VARNEL_FAMILY_OUT}/Femtar10.VLX.ZRV)
add_custom_command(
  OUTPUT ${_femtar_out}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${_femtar_out}.tmp
  COMMAND ${SQLITE3_CLI} -bail -batch ${_femtar_out}.tmp ".read \"${_femtar_schema}\""
  COMMAND ${CMAKE_COMMAND} -E rename ${_femtar_out}.tmp ${_femtar_out}
  DEPENDS ${_femtar_schema}
  COMMENT "Building the form-6111 template Femtar10.VLX.ZRV"
  VERBATIM)
add_custom_target(femtar_template ALL DEPENDS ${_femtar_out})
