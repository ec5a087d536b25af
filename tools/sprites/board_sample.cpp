#include "board_sample.h"

#include <algorithm>

namespace {

constexpr int quarter = 10;

// The level character of board cell (x, y), or 0 outside.
char kindAt(const LevelMap& level, int x, int y) {
    if (x < 0 || y < 0 || y / 2 >= static_cast<int>(level.size())) return 0;
    const std::string& row = level[y / 2];
    return x / 2 < static_cast<int>(row.size()) ? row[x / 2] : 0;
}

bool isWall(char kind) { return kind == '#' || kind == 'x'; }

}  // namespace

std::string groundSpriteAt(const LevelMap& level, int x, int y, bool worldFlipped) {
    switch (kindAt(level, x, y)) {
    case '#':
    case 'x': {
        // The neighbours outside this level cell, across the quarter's outer sides.
        const bool a = isWall(kindAt(level, x % 2 == 0 ? x - 1 : x + 1, y));
        const bool b = isWall(kindAt(level, x, y % 2 == 0 ? y - 1 : y + 1));
        if (a && b) return "tile/wallInterior";
        if (a) return "tile/wallHorizontal";
        if (b) return "tile/wallVertical";
        return "tile/wall";
    }
    case 'v': {
        // Void looks one cell against gravity for the terrain it hangs below.
        const char above = kindAt(level, x, worldFlipped ? y + 1 : y - 1);
        return above == 0 || above == 'v' || above == 'X' ? "tile/void" : "tile/voidBelowTerrain";
    }
    case 's': return "tile/stone";
    case 'k': return "tile/compactStone" + std::to_string((x / 2) % 3);
    case 'w': return "tile/water";
    case 'a': return "tile/sand";
    case 'h': return worldFlipped ? "tile/homeSymbolGravity" : "tile/homeSymbol";
    case 'g': return "tile/gateLocked";
    case 'o': return "tile/gateOpen";
    case 'b': return "tile/bush";
    default: return "";
    }
}

std::string overlaySpriteAt(const LevelMap& level, int x, int y, bool worldFlipped) {
    switch (kindAt(level, x, y)) {
    case 'x': return worldFlipped ? "tile/crackFlipped" : "tile/crack";
    case 'F': return "tile/fog" + std::to_string(((y / 5 + y + x / 3 + x) & 2) / 2);
    case '~': return "tile/flame0";
    case 't': return "tile/flameTiny0";
    case 'X': return "tile/voidFake";
    default: return "";
    }
}

Image composeBoard(const LevelMap& level, const std::map<std::string, Image>& sprites, bool worldFlipped) {
    int levelWidth = 0;
    for (const std::string& row : level) levelWidth = std::max(levelWidth, static_cast<int>(row.size()));
    const int boardWidth = levelWidth * 2, boardHeight = static_cast<int>(level.size()) * 2;
    Image board(boardWidth * quarter, boardHeight * quarter);
    // A board cell shows the quarter of its sprite that matches its place in the
    // level cell; a turned world shows each sprite upside down in place.
    // The floor is one repeated quad and never turns.
    auto drawQuarter = [&](const std::string& name, int x, int y, bool turned) {
        auto it = sprites.find(name);
        if (name.empty() || it == sprites.end()) return;
        const Image sprite = turned ? flipped(it->second) : it->second;
        Image part(quarter, quarter);
        copyBlock(part, 0, 0, sprite, (x % 2) * quarter, (y % 2) * quarter, quarter, quarter);
        drawOver(board, part, x * quarter, y * quarter);
    };
    for (int y = 0; y < boardHeight; ++y) {
        for (int x = 0; x < boardWidth; ++x) {
            drawQuarter("tile/empty", x, y, false);
            drawQuarter(groundSpriteAt(level, x, y, worldFlipped), x, y, worldFlipped);
            drawQuarter(overlaySpriteAt(level, x, y, worldFlipped), x, y, worldFlipped);
        }
    }
    return board;
}
