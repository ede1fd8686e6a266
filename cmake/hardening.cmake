# The hardening Debian builds its packages with, as dpkg-buildflags gives it (all of it: also
# bind-now linking). Optimisation and debug information stay with the build type, and the path
# mapping is left out so that every checkout compiles the same command (ccache shares it).
# Debug, sanitizer and fuzzer builds go without: fortified glibc calls need optimisation, and
# the sanitizers check those calls themselves.
option(MORBRINDLE_HARDENING "Compile and link with dpkg-buildflags' hardening flags" ON)
set(MORBRINDLE_HARDENED OFF)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(MORBRINDLE_HARDENING AND DPKG_BUILDFLAGS AND NOT EMSCRIPTEN AND NOT MORBRINDLE_SANITIZE AND NOT MORBRINDLE_FUZZ
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  function(morbrindle_buildflags kind result)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-O|^-g|prefix-map=")
    set(${result} ${flags} PARENT_SCOPE)
  endfunction()
  morbrindle_buildflags(CPPFLAGS cppflags)
  morbrindle_buildflags(CXXFLAGS cxxflags)
  morbrindle_buildflags(LDFLAGS ldflags)
  add_compile_options(${cppflags} ${cxxflags})
  add_link_options(${ldflags})
  set(MORBRINDLE_HARDENED ON)
  message(STATUS "Hardening from dpkg-buildflags: ${cppflags} ${cxxflags} ${ldflags}")
endif()
