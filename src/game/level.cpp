#include "game/level.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/tile_kind.h"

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
    // The reach (largest k with k * k + dy * dy <= r2) changes little from one
    // row to the next, so it is stepped rather than recomputed.
    int64_t reach = 0;
    for (int64_t cy = std::max<int64_t>(y0 - r, 0); cy <= y1 + r && cy < H; cy++) {
        const int64_t dy = std::clamp(cy, y0, y1) - cy;
        const int64_t room = r2 - dy * dy;
        while (reach > 0 && reach * reach > room) reach--;
        while ((reach + 1) * (reach + 1) <= room) reach++;
        const int64_t first = std::max<int64_t>(x0 - reach, 0), last = std::min(x1 + reach, W - 1);
        if (first > last) continue;
        const std::size_t rowStart = static_cast<std::size_t>(cy * W);
        if (clearOverlayKind(level, rowStart + static_cast<std::size_t>(first), rowStart + static_cast<std::size_t>(last),
                             TILE_FOG))
            level.tilesDirty = 1;
    }
}

bool clearOverlayKind(Level& level, std::size_t firstCell, std::size_t lastCell, uint8_t kind) {
    uint8_t* const tiles = level.tiles.data();
    bool changed = false;
    auto clearCells = [&](std::size_t from, std::size_t count) {
        for (uint8_t* overlay = tiles + 2 * from + 1; count > 0; --count, overlay += 2) {
            if (*overlay != kind) continue;
            *overlay = TILE_EMPTY;
            changed = true;
        }
    };
    const std::size_t count = lastCell - firstCell + 1;
    if (count < 4) {
        clearCells(firstCell, count);
        return changed;
    }
    // Four cells (eight bytes) at a time, the last four ending at lastCell
    // (they may overlap the four before): a word with no byte equal to `kind`
    // is passed over whole, one that may hold it is checked cell by cell.
    constexpr uint64_t ONES = 0x0101010101010101u, HIGHS = 0x8080808080808080u;
    const uint64_t pattern = ONES * kind;
    for (std::size_t cell = firstCell;; cell += 4) {
        if (cell + 4 > lastCell + 1) cell = lastCell - 3;
        uint64_t word;
        std::memcpy(&word, tiles + 2 * cell, sizeof word);
        const uint64_t x = word ^ pattern;
        if (((x - ONES) & ~x & HIGHS) != 0) clearCells(cell, 4);
        if (cell + 4 == lastCell + 1) return changed;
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
