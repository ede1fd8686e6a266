# The Debian package (cpack -G DEB from the build folder) and what a distribution installs
# beside the game: its manual page, its copyright and changelog, and its AppStream metadata for
# software centres.

# Who answers for the package: the Maintainer field and the changelog's signature.
set(MORBRINDLE_MAINTAINER "Morbrindle developers <packages@morbrindle.org>" CACHE STRING
  "The Debian package's maintainer, as \"Name <address>\"")
if(NOT MORBRINDLE_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
  message(FATAL_ERROR "MORBRINDLE_MAINTAINER must read \"Name <user@host.domain>\", not \"${MORBRINDLE_MAINTAINER}\"")
endif()
set(MORBRINDLE_RELEASE_DATE 2026-12-24)

find_program(GZIP gzip REQUIRED)
# Debian compresses documentation with gzip -9n: the smallest, with no name or time inside.
function(morbrindle_gzip source target)
  add_custom_command(OUTPUT ${source}.gz
    COMMAND sh -c "\"$1\" -9n -c \"$2\" > \"$2.gz\"" sh ${GZIP} ${source}
    DEPENDS ${source} ${ARGN}
    COMMENT "Compressing ${source}" VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${source}.gz)
endfunction()

# The manual page is printed by the game itself, from the same option table as --help.
set(man_page ${CMAKE_BINARY_DIR}/man/morbrindle.6)
add_custom_command(OUTPUT ${man_page}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND sh -c "\"$1\" --help-man > \"$2\"" sh $<TARGET_FILE:morbrindle> ${man_page}
  DEPENDS morbrindle
  COMMENT "Writing the manual page" VERBATIM)
morbrindle_gzip(${man_page} morbrindle_man)
install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The changelog's newest entry is this version, of the release date the metadata gives.
set(changelog_in ${CMAKE_SOURCE_DIR}/packaging/changelog.in)
file(STRINGS ${changelog_in} changelog_top LIMIT_COUNT 1)
file(STRINGS ${changelog_in} changelog_dates REGEX "^ -- ")
list(GET changelog_dates 0 changelog_date)
string(REGEX REPLACE "^([0-9]+)-([0-9]+)-([0-9]+)$" "\\3;\\2;\\1" release_day "${MORBRINDLE_RELEASE_DATE}")
list(GET release_day 0 day)
list(GET release_day 1 month)
list(GET release_day 2 year)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
math(EXPR month "${month} - 1")
list(GET months ${month} month)
if(NOT changelog_top MATCHES "^morbrindle \\(${PROJECT_VERSION}\\) " OR NOT changelog_date MATCHES ", 0*${day} ${month} ${year} ")
  message(FATAL_ERROR "${changelog_in}: the newest entry must be version ${PROJECT_VERSION} of ${MORBRINDLE_RELEASE_DATE} "
    "(the project's version and MORBRINDLE_RELEASE_DATE), not:\n  ${changelog_top}\n  ${changelog_date}")
endif()
set(changelog ${CMAKE_BINARY_DIR}/doc/changelog)
configure_file(${changelog_in} ${changelog} @ONLY)
morbrindle_gzip(${changelog} morbrindle_changelog ${changelog_in})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(MORBRINDLE_APP_ID org.morbrindle.morbrindle)
set(metainfo ${CMAKE_BINARY_DIR}/desktop/${MORBRINDLE_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/assets/desktop/${MORBRINDLE_APP_ID}.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# A stripped install (cpack, `cmake --install --strip`) also drops the sections Debian's own
# strip drops: the compiler's notes and comments.
install(CODE "if(CMAKE_INSTALL_DO_STRIP AND NOT \"${CMAKE_STRIP}\" STREQUAL \"\")
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MORBRINDLE_INSTALL_GAMESDIR}/$<TARGET_FILE_NAME:morbrindle>\"
    COMMAND_ERROR_IS_FATAL ANY)
endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morbrindle)
set(CPACK_PACKAGE_VENDOR "Morbrindle")
set(CPACK_PACKAGE_CONTACT "${MORBRINDLE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small 2D puzzle-platformer")
# The long description; CPack puts the summary above it and indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A box-shaped hero runs, jumps, drops through thin platforms, climbs ladders
and swims through twenty vertically scrolling levels, collecting every
Milky-Stone to open the exit. Menus speak English, Portuguese and Spanish.")
# Installed into a staging DESTDIR with the prefix /usr itself, so the install rules see the
# prefix the package lands in (the font links depend on it).
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
# morbrindle_VERSION_ARCH.deb, with the library dependencies read from the executable and the
# font packages the data links into (see assets/CMakeLists.txt).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
list(JOIN MORBRINDLE_FONT_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
include(CPack)
