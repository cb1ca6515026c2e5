# The template of the betterment-tax deal database, "Shevach.vlx.zrv" (the
# program copies it to "Shevach.VLX" when that is missing), built from the
# schema in data/shevach.
varnel_schema_template(shevach_template ${CMAKE_CURRENT_LIST_DIR}/shevach/schema.sql
  ${VARNEL_FAMILY_OUT}/Shevach.vlx.zrv "Building the betterment-tax template Shevach.vlx.zrv")
