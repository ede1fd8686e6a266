# Run at install time: makes link_name (below the install prefix) a symbolic link to the file
# link_target. Relative when the target lies below the same prefix, as Debian wants links
# inside /usr to be; absolute otherwise. A DESTDIR stages the install without changing the link.
set(link_path "${CMAKE_INSTALL_PREFIX}/${link_name}")
get_filename_component(link_dir "${link_path}" DIRECTORY)
string(FIND "${link_target}" "${CMAKE_INSTALL_PREFIX}/" below_prefix)
if(below_prefix EQUAL 0)
  file(RELATIVE_PATH link_target "${link_dir}" "${link_target}")
endif()
message(STATUS "Linking: $ENV{DESTDIR}${link_path} -> ${link_target}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${link_dir}")
file(CREATE_LINK "${link_target}" "$ENV{DESTDIR}${link_path}" SYMBOLIC)
