# Puts the page together in SITE: the page and its script, the game's script, WebAssembly
# and packed assets from BUILT, the web manifest and its icons drawn from ICON_SVG, and the
# service worker with this build's version and file list. Then every file a browser may take
# compressed gets a .gz (and, with BROTLI, a .br) beside it.
#   cmake -DSITE=DIR -DWEB=DIR -DBUILT=DIR -DICON_SVG=FILE -DRSVG=EXE -DGZIP=EXE [-DBROTLI=EXE] -P site.cmake
cmake_minimum_required(VERSION 3.22)

file(MAKE_DIRECTORY ${SITE})
foreach(f ${WEB}/index.html ${WEB}/page.js ${WEB}/manifest.webmanifest
          ${BUILT}/morbrindle.js ${BUILT}/morbrindle.wasm ${BUILT}/morbrindle.data)
  get_filename_component(name ${f} NAME)
  file(COPY_FILE ${f} ${SITE}/${name} ONLY_IF_DIFFERENT)
endforeach()

# icon.png for the tab, 180 for a phone's home screen (apple-touch-icon), 192 and 512 for the
# manifest.
foreach(size 64 180 192 512)
  if(size EQUAL 64)
    set(icon ${SITE}/icon.png)
  else()
    set(icon ${SITE}/icon-${size}.png)
  endif()
  if(NOT EXISTS ${icon} OR ${ICON_SVG} IS_NEWER_THAN ${icon})
    execute_process(COMMAND ${RSVG} --format=png --width=${size} --height=${size} --output=${icon} ${ICON_SVG}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot draw ${icon} from ${ICON_SVG}")
    endif()
  endif()
endforeach()

# The version is the files' own: any change to any of them makes a new cache.
set(files index.html page.js manifest.webmanifest morbrindle.js morbrindle.wasm morbrindle.data
          icon.png icon-180.png icon-192.png icon-512.png)
set(hashes)
set(listed "\"./\"")
foreach(name ${files})
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes ${hash})
  string(APPEND listed ", \"${name}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${WEB}/sw.js worker)
string(REPLACE "@VERSION@" ${version} worker "${worker}")
string(REPLACE "@FILES@" "[${listed}]" worker "${worker}")
file(CONFIGURE OUTPUT ${SITE}/sw.js CONTENT "${worker}" @ONLY)

# PNGs are compressed already; everything else shrinks.
foreach(name index.html page.js manifest.webmanifest sw.js morbrindle.js morbrindle.wasm morbrindle.data)
  set(f ${SITE}/${name})
  if(NOT EXISTS ${f}.gz OR ${f} IS_NEWER_THAN ${f}.gz)
    execute_process(COMMAND ${GZIP} -9 -n -k -f ${f} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot gzip ${f}")
    endif()
  endif()
  if(BROTLI AND (NOT EXISTS ${f}.br OR ${f} IS_NEWER_THAN ${f}.br))
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${f} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot compress ${f} with brotli")
    endif()
  endif()
endforeach()
message(STATUS "The page for version ${version} is in ${SITE}")
