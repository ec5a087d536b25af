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

void clearFog(Level& level, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t radiusSquared) {
    // r is the ceiling of the square root of radiusSquared.
    int64_t r = static_cast<int64_t>(std::sqrt(static_cast<double>(radiusSquared)));
    while (r * r > radiusSquared) r--;
    while ((r + 1) * (r + 1) <= radiusSquared) r++;
    if (r * r < radiusSquared) r++;
    const int64_t x0 = x, y0 = y, x1 = x0 + w - 1, y1 = y0 + h - 1;
    // The scanned window reaches further than needed on the right and bottom; the distance test trims it.
    for (int64_t cy = std::max<int64_t>(y0 - r, 0); cy < y0 + 2 * h - 1 + r && cy < level.H; cy++) {
        for (int64_t cx = std::max<int64_t>(x0 - r, 0); cx < x0 + 2 * w - 1 + r && cx < level.W; cx++) {
            int64_t dx = std::clamp(cx, x0, std::max(x0, x1)) - cx;
            int64_t dy = std::clamp(cy, y0, std::max(y0, y1)) - cy;
            if (dx * dx + dy * dy > radiusSquared) continue;
            if (level.tileAt(static_cast<int32_t>(cx), static_cast<int32_t>(cy), 1) == TILE_FOG)
                level.setTile(static_cast<int32_t>(cx), static_cast<int32_t>(cy), 1, TILE_EMPTY);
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
