# Refuses includes that climb out of a library's folder. Each folder under the source root is
# one library, and it may include another library's headers only through that library's
# include root ("box/box.hpp"), which the build offers only to the libraries that link it. A
# path with ".." in it gets round that: "../box/box.hpp" from src/terrain finds the file beside
# its own folder. So an include may climb only within the folder it stands in (src/platform/sdl
# may reach src/platform), never out of it, and never name an absolute path.
#
#   cmake -DROOT=SOURCE_ROOT [-DSTAMP=FILE] -P check_includes.cmake
# names every refused include and fails if there is one; otherwise writes STAMP.
file(GLOB_RECURSE files "${ROOT}/*.cpp" "${ROOT}/*.hpp" "${ROOT}/*.h")
set(refused "")
foreach(file IN LISTS files)
  file(RELATIVE_PATH rel "${ROOT}" "${file}")
  string(REGEX REPLACE "/.*" "" library "${rel}")
  get_filename_component(dir "${file}" DIRECTORY)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "[\"<]([^\">]+)[\">]")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(why "")
    if(IS_ABSOLUTE "${name}")
      set(why "names an absolute path")
    elseif(name MATCHES "(^|/)\\.\\.(/|$)")
      if(NOT name MATCHES "^\\.\\./")
        set(why "climbs back out of another folder")
      else()
        cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE target)
        set(inside "${ROOT}/${library}")
        cmake_path(IS_PREFIX inside "${target}" NORMALIZE ok)
        if(NOT ok)
          set(why "climbs out of ${library}/")
        endif()
      endif()
    endif()
    if(why)
      string(APPEND refused "  ${rel}: #include \"${name}\" ${why}\n")
    endif()
  endforeach()
endforeach()
if(refused)
  message(FATAL_ERROR "Includes that climb out of their library's folder:\n${refused}"
          "Include another library's header through its include root (\"box/box.hpp\"), which only "
          "the libraries that link it see.")
endif()
if(STAMP)
  file(WRITE "${STAMP}" "ok\n")
endif()
