#include "game/level.h"

#include <algorithm>
#include <cmath>

#include "game/tile_kind.h"

bool Level::inside(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && static_cast<uint32_t>(x) < W && static_cast<uint32_t>(y) < H;
}

uint8_t Level::tileAt(int32_t x, int32_t y, int layer) const {
    if (!inside(x, y) || layer < 0 || layer > 1) return TILE_OUTSIDE;
    return tiles[(static_cast<size_t>(y) * W + x) * 2 + layer];
}

uint8_t Level::tileAtIndex(int64_t index) const {
    if (index < 0 || static_cast<uint64_t>(index) >= tiles.size()) return TILE_OUTSIDE;
    return tiles[index];
}

void Level::setTile(int32_t x, int32_t y, int layer, uint8_t kind) {
    if (!inside(x, y) || layer < 0 || layer > 1) return;
    uint8_t& cell = tiles[(static_cast<size_t>(y) * W + x) * 2 + layer];
    if (cell != kind) {
        cell = kind;
        tilesDirty = 1;
    }
}

void Level::clearIfKind(int32_t x, int32_t y, uint8_t kind) {
    int layer = tileLayer(kind);
    if (tileAt(x, y, layer) == kind) setTile(x, y, layer, TILE_EMPTY);
}

void Level::resize(uint32_t newW, uint32_t newH) {
    resizeTiles(newW, newH);
    spriteIds.assign(tiles.size(), 0);
    flameCells[0].clear();
    flameCells[1].clear();
}

void Level::expand() {
    std::vector<uint8_t> old = std::move(tiles);
    uint32_t oldW = W;
    resize(W * 2, H * 2);
    for (uint32_t y = 0; y < H; y++) {
        for (uint32_t x = 0; x < W; x++) {
            size_t from = (static_cast<size_t>(y / 2) * oldW + x / 2) * 2;
            size_t to = (static_cast<size_t>(y) * W + x) * 2;
            tiles[to] = old[from];
            tiles[to + 1] = old[from + 1];
        }
    }
}

uint32_t cellKey(int32_t x, int32_t y, uint32_t W) {
    return static_cast<uint32_t>(2 * (static_cast<int64_t>(y / 2) * (W / 2) + x / 2));
}

namespace {

// The largest k with k * k <= value (value small: a fog radius).
int64_t floorSquareRoot(int64_t value) {
    int64_t k = static_cast<int64_t>(std::sqrt(static_cast<double>(value)));
    while (k * k > value) k--;
    while ((k + 1) * (k + 1) <= value) k++;
    return k;
}

}  // namespace

void clearFog(Level& level, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t radiusSquared) {
    // Only the cells within reach are visited: each row in reach of the
    // rectangle gets the span whose offset fits the radius with that row's dy.
    const int64_t r2 = radiusSquared, r = floorSquareRoot(r2);
    const int64_t x0 = x, y0 = y, x1 = std::max(x0, x0 + w - 1), y1 = std::max(y0, y0 + h - 1);
    const int64_t W = level.W, H = level.H;
    for (int64_t cy = std::max<int64_t>(y0 - r, 0); cy <= y1 + r && cy < H; cy++) {
        const int64_t dy = std::clamp(cy, y0, y1) - cy;
        const int64_t reach = floorSquareRoot(r2 - dy * dy);
        const int64_t first = std::max<int64_t>(x0 - reach, 0), last = std::min(x1 + reach, W - 1);
        uint8_t* row = level.tiles.data() + static_cast<size_t>(cy * W) * 2 + 1;
        for (int64_t cx = first; cx <= last; cx++) {
            if (row[cx * 2] == TILE_FOG) {
                row[cx * 2] = TILE_EMPTY;
                level.tilesDirty = 1;
            }
        }
    }
}

void placeHomeSymbol(Level& level, int32_t homeX, int32_t homeY) {
    if (level.levelNumber != 0 && level.levelNumber != 1) return;
    for (int32_t y = 2 * homeY; y <= 2 * homeY + 1; y++) {
        for (int32_t x = 2 * homeX; x <= 2 * homeX + 1; x++) {
            if (level.tileAt(x, y, 0) == TILE_EMPTY) level.setTile(x, y, 0, TILE_HOME_SYMBOL);
        }
    }
}
