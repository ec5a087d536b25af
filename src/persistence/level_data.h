// A room as its level file stores it: the size in cells, two interleaved byte
// layers of tile kinds (the byte of cell (x, y) in layer L is
// tiles[(y * W + x) * 2 + L]) and the texts attached to cells. The board the
// game plays on (game/level.h) is built on this.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct LevelData {
    uint8_t levelNumber = 255;                 // 255: no room loaded
    std::map<uint32_t, std::string> tileData;  // cell texts keyed by cellKey
    std::vector<uint8_t> tiles;                // always 2 * W * H bytes
    uint32_t W = 0;
    uint32_t H = 0;

    // W' x H' cells, every tile 0.
    void resizeTiles(uint32_t newW, uint32_t newH) {
        W = newW;
        H = newH;
        tiles.assign(static_cast<size_t>(W) * H * 2, 0);
    }
};
