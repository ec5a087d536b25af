// Drawing the board's tile layers with the "Tile" program under the current
// model-view matrix (one local unit per cell): equal neighbours of a row merge
// into one stretched quad, and at half resolution each board cell shows the
// quarter of its sprite that matches its place in the 2 x 2 level cell.
// Also the spell icons over the home symbol cells.
#pragma once

#include <cstdint>

struct Level;
struct TextureRecord;

// One merged run of equal sprite ids in a row, with the "Tile" program's
// horizontal texture offset and scale for it.
struct TileRun {
    uint32_t start = 0;   // first cell of the run
    uint32_t length = 0;  // cells in the run, at least 1 inside the row
    uint32_t id = 0;      // sprite id; 0 draws nothing
    float offsetX = 0;    // 0.5 when a half-resolution run starts at an odd cell
    float scaleX = 0;     // length times the cell's share of the sprite (0.5 or 1)
};

// The run that starts at cell `start` of a row of `count` ids spaced `stride`
// entries apart (the sprite ids of one layer are interleaved with the other's).
TileRun tileRunAt(const uint32_t* row, uint32_t stride, uint32_t count, uint32_t start, bool halfResolution);

// Draws one layer of the level; the texture scale turns upside down while
// the world is flipped. The current program is kept.
void renderTiles(const Level& level, int layer, bool halfResolution, bool worldFlipped);

// Draws `texture` over the home-symbol cells of the 2 x 2 block at (x, y),
// each cell showing its quarter. Expects the "Tile" program to be current.
void drawHomeGlyph(const Level& level, int32_t x, int32_t y, const TextureRecord* texture);
