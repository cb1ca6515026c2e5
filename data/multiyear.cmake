# The templates of the multi-year edition's yearly databases, "D2004SP1.VLX.ZRV"
# and "D2005.VLX.ZRV" to "D2017.VLX.ZRV": the 2004 layout from
# multiyear/D2004SP1.sql, then each year's changes in turn (2005 to 2009; the
# years 2010 to 2017 keep the 2009 layout), then the row "NewInit". The years
# 2018 and 2019 use the annual program's templates (yearly.cmake).
set(_my_dir ${CMAKE_CURRENT_LIST_DIR}/multiyear)
set(_my_outs "")
foreach(_year RANGE 2004 2017)
  set(_reads "BEGIN;" ".read \"${_my_dir}/D2004SP1.sql\"")
  set(_deps ${_my_dir}/D2004SP1.sql ${_my_dir}/NewInit.sql)
  foreach(_step RANGE 2005 2009)
    if(_step LESS_EQUAL _year)
      list(APPEND _reads ".read \"${_my_dir}/D${_step}.sql\"")
      list(APPEND _deps ${_my_dir}/D${_step}.sql)
    endif()
  endforeach()
  list(APPEND _reads ".read \"${_my_dir}/NewInit.sql\"")
  if(_year GREATER_EQUAL 2006)
    list(APPEND _reads ".read \"${_my_dir}/NewInit1.sql\"")
    list(APPEND _deps ${_my_dir}/NewInit1.sql)
  endif()
  list(APPEND _reads "COMMIT;")
  if(_year EQUAL 2004)
    set(_name D2004SP1.VLX.ZRV)
  else()
    set(_name D${_year}.VLX.ZRV)
  endif()
  set(_out ${VARNEL_FAMILY_OUT}/${_name})
  set(_cmds "")
  foreach(_r ${_reads})
    list(APPEND _cmds -cmd "${_r}")
  endforeach()
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${_out}.tmp
    COMMAND ${SQLITE3_CLI} -bail -batch ${_cmds} ${_out}.tmp ".quit"
    COMMAND ${CMAKE_COMMAND} -E rename ${_out}.tmp ${_out}
    DEPENDS ${_deps}
    COMMENT "Building the yearly return template ${_name}"
    VERBATIM)
  list(APPEND _my_outs ${_out})
endforeach()
add_custom_target(multiyear_templates ALL DEPENDS ${_my_outs})
