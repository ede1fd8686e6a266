# The level maps: copied as they are beside the built manifest, where the game reads
# <assets>/rooms/<room name>.tmj, and installed with the rest of the game's data.
# The tileset and the templates that maps may name come along, at the same places; only the
# tileset is installed, as no map of the game's own uses a template (they are for the editor).
file(GLOB MORBRINDLE_ROOM_MAPS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.tmj)
file(GLOB MORBRINDLE_ROOM_TILESETS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.tsj)
file(GLOB MORBRINDLE_ROOM_TEMPLATES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/templates/*.tj)
set(morbrindle_room_outputs)
foreach(map ${MORBRINDLE_ROOM_MAPS} ${MORBRINDLE_ROOM_TILESETS} ${MORBRINDLE_ROOM_TEMPLATES})
  file(RELATIVE_PATH map_name ${CMAKE_CURRENT_LIST_DIR} ${map})
  set(out ${CMAKE_BINARY_DIR}/assets/rooms/${map_name})
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${map} ${out}
    DEPENDS ${map}
    COMMENT "Copying room map ${map_name}"
    VERBATIM)
  list(APPEND morbrindle_room_outputs ${out})
endforeach()
add_custom_target(morbrindle_rooms ALL DEPENDS ${morbrindle_room_outputs})
install(FILES ${MORBRINDLE_ROOM_MAPS} ${MORBRINDLE_ROOM_TILESETS} DESTINATION ${MORBRINDLE_INSTALL_DATADIR}/rooms)
