#!/usr/bin/env bash
# Fails when a file under support/, game/ or persistence/ includes an SDL video,
# OpenGL or epoxy header: those layers must run headless.
src=${1:?usage: check_layering.sh SRC_DIR}
pattern='#[[:space:]]*include[[:space:]]*[<"](SDL2?/SDL(_video|_opengl|_opengles2|_render|_vulkan)?\.h|SDL(_video|_opengl|_opengles2|_render)\.h|GL/|GLES2?/|epoxy/)'
hits=$(grep -R -n -E "$pattern" "$src/support" "$src/game" "$src/persistence" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "video or GL headers included where the simulation must stay headless:"
  echo "$hits"
  exit 1
fi
echo "layering ok"
