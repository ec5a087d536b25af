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

constexpr uint64_t EVERY_BYTE_ONE = 0x0101010101010101u, EVERY_BYTE_HIGH = 0x8080808080808080u;

// The bytes of `word` equal to the byte repeated in `pattern`, each marked by
// its high bit (a mark above a true one may be false).
uint64_t equalBytes(const uint8_t* word, uint64_t pattern) {
    uint64_t bits;
    std::memcpy(&bits, word, sizeof bits);
    bits ^= pattern;
    return (bits - EVERY_BYTE_ONE) & ~bits & EVERY_BYTE_HIGH;
}

// May a cell from firstCell to lastCell (at least four) hold `pattern`'s byte?
// Four cells (eight bytes) a word, the last word ending at lastCell; the
// marks are gathered without a branch, as a span almost never holds it.
bool spanMayHold(const uint8_t* tiles, std::size_t firstCell, std::size_t lastCell, uint64_t pattern) {
    const uint8_t* const lastWord = tiles + 2 * (lastCell - 3);
    uint64_t marks = equalBytes(lastWord, pattern);
    for (const uint8_t* word = tiles + 2 * firstCell; word < lastWord; word += 8) marks |= equalBytes(word, pattern);
    return marks != 0;
}

}  // namespace

void clearFog(Level& level, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t radiusSquared) {
    // Only the cells within reach are visited: each row in reach of the
    // rectangle gets the span whose offset fits the radius with that row's dy.
    const int64_t r2 = radiusSquared, r = floorSquareRoot(r2);
    const int64_t x0 = x, y0 = y, x1 = std::max(x0, x0 + w - 1), y1 = std::max(y0, y0 + h - 1);
    const int64_t W = level.W, H = level.H;
    const uint8_t* const tiles = level.tiles.data();
    const uint64_t fog = EVERY_BYTE_ONE * TILE_FOG;
    auto clearRow = [&](int64_t cy, int64_t reach) {
        if (cy < 0 || cy >= H) return;
        const int64_t first = std::max<int64_t>(x0 - reach, 0), last = std::min(x1 + reach, W - 1);
        if (first > last) return;
        const std::size_t rowStart = static_cast<std::size_t>(cy * W);
        const std::size_t firstCell = rowStart + static_cast<std::size_t>(first);
        const std::size_t lastCell = rowStart + static_cast<std::size_t>(last);
        // Most rows in sight hold no fog: they are passed over right here.
        if (lastCell - firstCell >= 3 && !spanMayHold(tiles, firstCell, lastCell, fog)) return;
        if (clearOverlayKind(level, firstCell, lastCell, TILE_FOG)) level.tilesDirty = 1;
    };
    // The rows d above and below the rectangle share a reach (the largest k
    // with k * k + d * d <= r2), which grows as d shrinks, so it is stepped
    // from the farthest row that lies on the board.
    const int64_t farthest = std::min(r, std::max(y0, H - 1 - y1));
    int64_t reach = 0;
    for (int64_t d = farthest; d > 0; --d) {
        while ((reach + 1) * (reach + 1) <= r2 - d * d) ++reach;
        clearRow(y0 - d, reach);
        clearRow(y1 + d, reach);
    }
    for (int64_t cy = std::max<int64_t>(y0, 0); cy <= std::min(y1, H - 1); ++cy) clearRow(cy, r);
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
    const uint64_t pattern = EVERY_BYTE_ONE * kind;
    if (!spanMayHold(tiles, firstCell, lastCell, pattern)) return false;
    // Four cells at a time, the last four ending at lastCell (they may
    // overlap the four before): only a word that may hold `kind` is checked
    // cell by cell.
    for (std::size_t cell = firstCell;; cell += 4) {
        if (cell + 4 > lastCell + 1) cell = lastCell - 3;
        if (equalBytes(tiles + 2 * cell, pattern) != 0) clearCells(cell, 4);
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
