# The Debian package (cpack -G DEB from the build folder) and what a distribution installs
# beside the game: its manual page and its AppStream metadata for software centres.

# The manual page is printed by the game itself, from the same option table as --help.
set(man_page ${CMAKE_BINARY_DIR}/man/morbrindle.6)
add_custom_command(OUTPUT ${man_page}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND sh -c "\"$1\" --help-man > \"$2\"" sh $<TARGET_FILE:morbrindle> ${man_page}
  DEPENDS morbrindle
  COMMENT "Writing the manual page" VERBATIM)
add_custom_target(morbrindle_man ALL DEPENDS ${man_page})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(MORBRINDLE_APP_ID org.morbrindle.morbrindle)
set(MORBRINDLE_RELEASE_DATE 2026-12-24)
set(metainfo ${CMAKE_BINARY_DIR}/desktop/${MORBRINDLE_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/assets/desktop/${MORBRINDLE_APP_ID}.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morbrindle)
set(CPACK_PACKAGE_VENDOR "Morbrindle")
set(CPACK_PACKAGE_CONTACT "Morbrindle developers <morbrindle@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small 2D puzzle-platformer")
# The long description; CPack puts the summary above it and indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A box-shaped hero runs, jumps, drops through thin platforms, climbs ladders
and swims through twenty vertically scrolling levels, collecting every
Milky-Stone to open the exit. Menus speak English, Portuguese and Spanish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# morbrindle_VERSION_ARCH.deb, with the library dependencies read from the executable.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
include(CPack)
