// The board of the room being played or edited: the room's level data (two
// interleaved byte layers of tile kinds, layer 0 ground and layer 1 overlay,
// and the cell texts) and the sprite chosen for every cell and layer. spriteIds
// holds 2 * W * H entries after every resize and sprite rebuild. Reads outside
// the board give 255, writes there are ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/tile_kind.h"
#include "persistence/level_data.h"

// The game-wide flags that change how tiles look: gravity turned (the game
// manager's worldFlipped) and switch-hidden cells opened (the save game's
// switchFlipped).
struct SpriteFlags {
    bool worldFlipped = false;
    bool switchFlipped = false;
};

struct Level : LevelData {
    uint8_t tilesDirty = 0;               // the next game frame rebuilds spriteIds
    std::vector<uint32_t> flameCells[2];  // byte indexes of flame cells, per layer
    std::vector<uint32_t> spriteIds;      // sprite id (game/sprite_names.h) per cell and layer, 0 draws nothing
    // The level editor's state: the palette shown instead of the level, the
    // layer and kind painted, and the selected block of cells, corners
    // inclusive (selY1 == -1 while there is no selection).
    uint8_t paletteOpen = 0;
    int32_t selectedLayer = 0;
    uint8_t selectedTile = 0;
    int32_t selX0 = -1, selX1 = -1, selY0 = -1, selY1 = -1;
    // The drag in progress: the cell the left button painted in the previous
    // step (painting), and a selection anchored by the right button that its
    // release may complete (anchoring).
    bool painting = false;
    int32_t paintX = 0, paintY = 0;
    bool anchoring = false;

    // Both are asked many times a turn, so they are inline.
    bool inside(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && static_cast<uint32_t>(x) < W && static_cast<uint32_t>(y) < H;
    }
    uint8_t tileAt(int32_t x, int32_t y, int layer) const {
        if (!inside(x, y) || layer < 0 || layer > 1) return TILE_OUTSIDE;
        return tiles[(static_cast<size_t>(y) * W + x) * 2 + layer];
    }
    // The byte at a raw index into tiles, 255 when outside the array.
    uint8_t tileAtIndex(int64_t index) const;
    void setTile(int32_t x, int32_t y, int layer, uint8_t kind);
    // Sets the cell to empty in the layer of `kind` when it holds `kind`.
    void clearIfKind(int32_t x, int32_t y, uint8_t kind);
    // Reallocates both arrays for W' x H' cells, all tiles 0, all sprites 0.
    void resize(uint32_t newW, uint32_t newH);
    // Doubles both sides: board cell (x, y) takes both layers of cell (x/2, y/2).
    void expand();

    // Chooses the sprite of every cell of one layer and collects that layer's
    // flame cells. forEditor shows the switch-hidden marker itself. Defined in
    // level_sprites.cpp.
    void rebuildSprites(int layer, bool forEditor, const SpriteFlags& flags);
};

// The tileData key of board cell (x, y) on a board of width W: the byte index,
// in the level file's tile list, of the layer-0 byte of the level cell holding it.
uint32_t cellKey(int32_t x, int32_t y, uint32_t W);

// Removes fog from every cell whose offset to the nearest cell of the rectangle
// (x, y, w, h) has a squared length of at most radiusSquared.
void clearFog(Level& level, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t radiusSquared);

// Sets the overlay of every cell from firstCell to lastCell (indexes in cell
// order, row after row, both included) that holds `kind` to empty; true when
// one changed.
bool clearOverlayKind(Level& level, std::size_t firstCell, std::size_t lastCell, uint8_t kind);

// In rooms 0 and 1, marks the empty cells of the home point (homeX, homeY, in
// level cells) with the home symbol. Other rooms are left alone.
void placeHomeSymbol(Level& level, int32_t homeX, int32_t homeY);
