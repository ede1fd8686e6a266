# What the map editor shows of the pieces: each sprite's first frame, the maps' background
# colours, the kinds with their
# fields, and each kind's sprite size and origin, drawn from the built assets into
# assets/rooms/editor/ beside the maps (not kept in git), where the maps' tilesets and the
# editor project find them.
set(editor_dir ${CMAKE_SOURCE_DIR}/assets/rooms/editor)
add_executable(editor_pieces ${CMAKE_SOURCE_DIR}/tools/editor_pieces.cpp ${CMAKE_SOURCE_DIR}/tools/editor_pictures.cpp)
target_link_libraries(editor_pieces PRIVATE morbrindle_app)
add_custom_command(OUTPUT ${editor_dir}/pieces.json ${editor_dir}/objecttypes.xml
  # SDL's video and image libraries keep a few allocations to the end, which a sanitizer build
  # would count as leaks and fail the build over.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:editor_pieces> ${CMAKE_BINARY_DIR}/assets ${editor_dir}
  COMMAND ${CMAKE_COMMAND} -E touch ${editor_dir}/pieces.json ${editor_dir}/objecttypes.xml
  # It makes every placeable piece in a level of the built game, rooms and all.
  DEPENDS editor_pieces ${outputs} ${MORBRINDLE_ROOM_MAPS} ${morbrindle_room_outputs}
  COMMENT "Drawing the map editor's pieces" VERBATIM)
add_custom_target(morbrindle_editor_pieces ALL DEPENDS ${editor_dir}/pieces.json)
add_dependencies(morbrindle_editor_pieces morbrindle_rooms)
