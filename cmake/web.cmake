# The browser build (Emscripten). SDL2 and its image, mixer and font libraries come from
# Emscripten's own ports, switched on by compiler and linker flags; they stand in for the
# pkg-config target the desktop build links, so the libraries' own lines stay the same.
set(MORBRINDLE_SDL_PORTS
  "SHELL:-sUSE_SDL=2" "SHELL:-sUSE_SDL_IMAGE=2" "SHELL:-sSDL2_IMAGE_FORMATS=[\"png\"]"
  # The effects are WAV, which the mixer always reads; the music is Ogg Vorbis.
  "SHELL:-sUSE_SDL_MIXER=2" "SHELL:-sSDL2_MIXER_FORMATS=[\"ogg\"]" "SHELL:-sUSE_SDL_TTF=2")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_compile_options(PkgConfig::SDL2 INTERFACE ${MORBRINDLE_SDL_PORTS})
target_link_options(PkgConfig::SDL2 INTERFACE ${MORBRINDLE_SDL_PORTS})

# nlohmann-json is header-only. The host's copy is used through a folder that holds nothing
# else, so no other host header can shadow Emscripten's own C library.
find_path(MORBRINDLE_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_dir ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${json_dir})
file(CREATE_LINK ${MORBRINDLE_JSON_INCLUDE}/nlohmann ${json_dir}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${json_dir})

# The page's assets are the desktop build's (drawn, synthesised and checked there): point
# MORBRINDLE_WEB_ASSETS at that build's assets folder.
set(MORBRINDLE_WEB_ASSETS "" CACHE PATH "The built assets folder of a desktop build, packed into the page")
set(MORBRINDLE_TESTS OFF CACHE BOOL "" FORCE)
set(MORBRINDLE_BENCH OFF CACHE BOOL "" FORCE)

# The browser's entry point; the page's services are a library of their own (morbrindle_web).
set(MORBRINDLE_MAIN ${CMAKE_SOURCE_DIR}/src/app/web/browser_main.cpp)

function(morbrindle_web_page target)
  if(NOT MORBRINDLE_WEB_ASSETS OR NOT EXISTS ${MORBRINDLE_WEB_ASSETS}/manifest.json)
    message(FATAL_ERROR "MORBRINDLE_WEB_ASSETS must name a built assets folder (with manifest.json); scripts/web builds one")
  endif()
  set(web ${CMAKE_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${MORBRINDLE_WEB_ASSETS}@/assets"
    # The desktop build's own bookkeeping lives in that folder too.
    "SHELL:--exclude-file *CMakeFiles*" "SHELL:--exclude-file *.cmake" "SHELL:--exclude-file *Makefile"
    "SHELL:--exclude-file *.ninja"
    "SHELL:--pre-js ${web}/pre.js"
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=0
    "SHELL:-sEXPORTED_FUNCTIONS=[\"_main\",\"_morbrindle_state\",\"_morbrindle_timing\",\"_morbrindle_pause\",\"_morbrindle_lang\"]"
    "SHELL:-sEXPORTED_RUNTIME_METHODS=[\"ccall\"]")
  # A changed asset or page script packs the page again.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${MORBRINDLE_WEB_ASSETS}/*.json ${MORBRINDLE_WEB_ASSETS}/*.png
    ${MORBRINDLE_WEB_ASSETS}/*.wav ${MORBRINDLE_WEB_ASSETS}/*.ogg ${MORBRINDLE_WEB_ASSETS}/*.ttf ${MORBRINDLE_WEB_ASSETS}/*.tmj)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/pre.js ${packed})
  morbrindle_web_site(${target})
endfunction()

# The folder a web server serves: web/site.cmake puts it together after every build.
set(MORBRINDLE_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the finished page is put together")
function(morbrindle_web_site target)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  find_program(GZIP gzip REQUIRED)
  find_program(BROTLI brotli)
  set(brotli_arg)
  if(BROTLI)
    set(brotli_arg -DBROTLI=${BROTLI})
  endif()
  add_custom_target(${target}_site ALL
    COMMAND ${CMAKE_COMMAND} -DSITE=${MORBRINDLE_WEB_SITE} -DWEB=${CMAKE_SOURCE_DIR}/web
      -DBUILT=$<TARGET_FILE_DIR:${target}> -DICON_SVG=${CMAKE_SOURCE_DIR}/assets/desktop/morbrindle.svg
      -DRSVG=${RSVG_CONVERT} -DGZIP=${GZIP} ${brotli_arg} -P ${CMAKE_SOURCE_DIR}/web/site.cmake
    DEPENDS ${target}
    COMMENT "Putting the page together in ${MORBRINDLE_WEB_SITE}" VERBATIM)
endfunction()
