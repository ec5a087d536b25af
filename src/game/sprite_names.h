// Sprite ids: every image name the rules choose for a cell or an object
// ("tile/wall" is the image "images/tile/wall.png") gets one small id for the
// run, the same each time it is asked for. The board stores ids; the renderer
// turns them back into names to find the textures. Id 0 is no sprite.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The id of `name`, given on first request; 0 for an empty name.
uint32_t spriteId(std::string_view name);

// The name of sprite `id`; empty for 0 and for ids never given.
const std::string& spriteName(uint32_t id);
