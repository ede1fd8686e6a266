# Removes from the built asset folder the files of the sprites, sounds and fonts folders that
# no rule makes any more (a sound once WAV, now Ogg), so neither the web page nor the
# package carries them. Run as: cmake -DOUT=DIR -DKEEP=FILE -P prune.cmake, FILE listing
# the outputs one a line.
cmake_minimum_required(VERSION 3.22)
file(STRINGS ${KEEP} keep)
file(GLOB built ${OUT}/sprites/* ${OUT}/sounds/* ${OUT}/fonts/*)
foreach(f ${built})
  if(NOT f IN_LIST keep AND NOT f MATCHES "\\.copyright\\.txt$")
    message(STATUS "Removing ${f}: no asset rule makes it any more")
    file(REMOVE ${f})
  endif()
endforeach()
