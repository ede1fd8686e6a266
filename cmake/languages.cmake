# The languages: each record (RECORDS/CODE.json) is copied beside the assets, and each PO file
# (PO/CODE.po) is checked with GNU gettext's msgfmt and turned into the game's catalogue
# (lang/texts/CODE.json) with polib. A PO file whose record is missing, or a record whose PO is
# missing (other than English's, whose texts are the keys), is told at configure time.

find_program(MSGFMT msgfmt)
if(NOT MSGFMT)
  message(FATAL_ERROR "msgfmt not found: the translations are checked with it (Debian package gettext)")
endif()
# Debian's python3-polib belongs to the system's Python, which another python3 earlier on the
# PATH may not see.
find_program(POLIB_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT POLIB_PYTHON)
  find_program(POLIB_PYTHON python3 REQUIRED)
endif()
execute_process(COMMAND ${POLIB_PYTHON} -c "import polib" RESULT_VARIABLE polib_missing OUTPUT_QUIET ERROR_QUIET)
if(polib_missing)
  message(FATAL_ERROR "${POLIB_PYTHON} cannot import polib: the PO files are read with it (Debian package python3-polib)")
endif()


# Builds the languages of RECORDS and PO into OUT/lang; appends the files made to OUTPUTS.
function(morbrindle_languages records po out result_var)
  file(GLOB record_files CONFIGURE_DEPENDS ${records}/*.json)
  file(GLOB po_files CONFIGURE_DEPENDS ${po}/*.po)
  set(made ${${result_var}})
  foreach(record ${record_files})
    get_filename_component(code ${record} NAME_WE)
    add_custom_command(OUTPUT ${out}/lang/${code}.json
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${record} ${out}/lang/${code}.json
      DEPENDS ${record}
      COMMENT "Copying the language record ${code}" VERBATIM)
    list(APPEND made ${out}/lang/${code}.json)
  endforeach()
  foreach(po_file ${po_files})
    get_filename_component(code ${po_file} NAME_WE)
    if(NOT EXISTS ${records}/${code}.json)
      message(FATAL_ERROR "${po_file} has no record ${records}/${code}.json: the game would not know the language")
    endif()
    add_custom_command(OUTPUT ${out}/lang/texts/${code}.json
      COMMAND ${MSGFMT} --check -o /dev/null ${po_file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/lang/texts
      COMMAND ${POLIB_PYTHON} ${CMAKE_SOURCE_DIR}/tools/po_catalogue.py ${po_file} ${out}/lang/texts/${code}.json
      DEPENDS ${po_file} ${CMAKE_SOURCE_DIR}/tools/po_catalogue.py
      COMMENT "Checking ${code}.po and building its catalogue" VERBATIM)
    list(APPEND made ${out}/lang/texts/${code}.json)
  endforeach()
  set(${result_var} ${made} PARENT_SCOPE)
endfunction()
