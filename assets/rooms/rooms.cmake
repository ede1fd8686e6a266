# The level maps: copied as they are beside the built manifest, where the game reads
# <assets>/rooms/<room name>.tmj, and installed with the rest of the game's data.
file(GLOB MORBRINDLE_ROOM_MAPS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.tmj)
set(morbrindle_room_outputs)
foreach(map ${MORBRINDLE_ROOM_MAPS})
  get_filename_component(map_name ${map} NAME)
  set(out ${CMAKE_BINARY_DIR}/assets/rooms/${map_name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets/rooms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${map} ${out}
    DEPENDS ${map}
    COMMENT "Copying room map ${map_name}"
    VERBATIM)
  list(APPEND morbrindle_room_outputs ${out})
endforeach()
add_custom_target(morbrindle_rooms ALL DEPENDS ${morbrindle_room_outputs})
install(FILES ${MORBRINDLE_ROOM_MAPS} DESTINATION ${CMAKE_INSTALL_DATADIR}/morbrindle/rooms)
