# The yearly databases of the multi-year edition's own years, 1999 to 2003:
# "VARNEL.VLX.ZRV" (1999) and "D2000.VLX.ZRV" to "D2003.VLX.ZRV", each with the
# columns of its year and the template row "NewInit". The installation copies
# them to "VARNEL.VLX" and "D2000.VLX" ... where no database is yet.
# The SQL files are written by yaldor_schema from the pages' tables (a test
# checks that they still agree).
set(_myf_outs "")
foreach(_year RANGE 1999 2003)
  if(_year EQUAL 1999)
    set(_name VARNEL)
  else()
    set(_name D${_year})
  endif()
  varnel_schema_template(multiyear_frame_template_${_year}
    ${CMAKE_CURRENT_LIST_DIR}/multiyear_frame/${_name}.sql
    ${VARNEL_FAMILY_OUT}/${_name}.VLX.ZRV
    "Building the yearly return template ${_name}.VLX.ZRV")
  list(APPEND _myf_outs multiyear_frame_template_${_year})
endforeach()
add_custom_target(multiyear_frame_templates ALL DEPENDS ${_myf_outs})
