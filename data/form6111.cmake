# The template of the form-6111 report database, "Femtar10.VLX.ZRV" (the
# program copies it to "Femtar10.VLX" when that is missing), built from the
# schema in data/form6111.
varnel_schema_template(femtar_template ${CMAKE_CURRENT_LIST_DIR}/form6111/schema.sql
  ${VARNEL_FAMILY_OUT}/Femtar10.VLX.ZRV "Building the form-6111 template Femtar10.VLX.ZRV")
