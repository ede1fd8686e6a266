#!/bin/sh
# Runs the include check on small source trees: each climbing include must be named and fail
# the check, and a tree whose includes stay within their library's folder must pass.
# Usage: include_check_test.sh CHECK_SCRIPT SCRATCH_DIR
set -u
check=$1 tree=$2
fail=0
run() { cmake -DROOT="$tree/src" -P "$check" 2>&1; }
reset() { rm -rf "$tree"; mkdir -p "$tree/src/terrain" "$tree/src/platform/sdl" "$tree/src/box"; }

reset
printf '#include "ground.hpp"\n#include <vector>\n#include "engine/world.hpp"\n' >"$tree/src/terrain/ground.cpp"
printf '#include "../assets.hpp"\n' >"$tree/src/platform/sdl/window.cpp"
out=$(run) || { echo "refused a tree whose includes stay home:"; echo "$out"; fail=1; }

for bad in '../box/box.hpp' '../../src/box/box.hpp' 'engine/../box/box.hpp' '/usr/include/box.hpp'; do
  reset
  printf '#include "ground.hpp"\n  #  include "%s"\n' "$bad" >"$tree/src/terrain/ground.cpp"
  if out=$(run); then
    echo "let through #include \"$bad\" from src/terrain"; fail=1
  elif ! printf '%s' "$out" | grep -q "terrain/ground.cpp: #include \"$bad\""; then
    echo "refused #include \"$bad\" without naming it:"; echo "$out"; fail=1
  fi
done
rm -rf "$tree"
exit $fail
