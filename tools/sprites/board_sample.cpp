#include "board_sample.h"

#include <algorithm>

#include "game/level.h"
#include "game/tile_kind.h"
#include "game/sprite_names.h"

namespace {

constexpr int quarter = 10;

struct MapKind {
    char symbol;
    uint8_t ground;
    uint8_t overlay;
};
constexpr MapKind mapKinds[] = {
    {'.', TILE_EMPTY, TILE_EMPTY},       {'#', TILE_WALL, TILE_EMPTY},         {'x', TILE_WALL_CRACK, TILE_EMPTY},
    {'v', TILE_VOID, TILE_EMPTY},        {'s', TILE_STONE, TILE_EMPTY},        {'k', TILE_COMPACT_STONE, TILE_EMPTY},
    {'w', TILE_WATER, TILE_EMPTY},       {'a', TILE_SAND, TILE_EMPTY},         {'h', TILE_HOME_SYMBOL, TILE_EMPTY},
    {'g', TILE_GATE_LOCKED, TILE_EMPTY}, {'o', TILE_GATE_OPEN, TILE_EMPTY},    {'b', TILE_BUSH, TILE_EMPTY},
    {'F', TILE_EMPTY, TILE_FOG},         {'~', TILE_EMPTY, TILE_FLAME},        {'t', TILE_EMPTY, TILE_FLAME},
    {'X', TILE_EMPTY, TILE_SWITCH_HIDE},
};

}  // namespace

BoardSprites chooseBoardSprites(const LevelMap& map, bool worldFlipped) {
    int levelWidth = 0;
    for (const std::string& row : map) levelWidth = std::max(levelWidth, static_cast<int>(row.size()));
    Level level;
    level.resize(static_cast<uint32_t>(levelWidth), static_cast<uint32_t>(map.size()));
    for (int y = 0; y < static_cast<int>(map.size()); ++y) {
        for (int x = 0; x < static_cast<int>(map[y].size()); ++x) {
            for (const MapKind& kind : mapKinds) {
                if (kind.symbol != map[y][x]) continue;
                level.setTile(x, y, 0, kind.ground);
                level.setTile(x, y, 1, kind.overlay);
            }
        }
    }
    level.expand();
    const SpriteFlags flags{worldFlipped, false};
    level.rebuildSprites(0, false, flags);
    level.rebuildSprites(1, false, flags);

    BoardSprites board;
    board.width = static_cast<int>(level.W);
    board.height = static_cast<int>(level.H);
    for (int layer = 0; layer < 2; ++layer) {
        for (int y = 0; y < board.height; ++y) {
            for (int x = 0; x < board.width; ++x) {
                std::string name = spriteName(level.spriteIds[(static_cast<size_t>(y) * level.W + x) * 2 + layer]);
                // The board renderer swaps in the tiny flames while the player is tiny.
                if (layer == 1 && name == "tile/flame0" && map[y / 2][x / 2] == 't') name = "tile/flameTiny0";
                board.names[layer].push_back(name);
            }
        }
    }
    return board;
}

Image composeBoard(const LevelMap& level, const std::map<std::string, Image>& sprites, bool worldFlipped) {
    const BoardSprites board = chooseBoardSprites(level, worldFlipped);
    Image image(board.width * quarter, board.height * quarter);
    // A board cell shows the quarter of its sprite that matches its place in the
    // level cell; a turned world shows each sprite upside down in place. The
    // floor is one repeated quad and never turns.
    auto drawQuarter = [&](const std::string& name, int x, int y, bool turned) {
        auto it = sprites.find(name);
        if (name.empty() || it == sprites.end()) return;
        const Image sprite = turned ? flipped(it->second) : it->second;
        Image part(quarter, quarter);
        copyBlock(part, 0, 0, sprite, (x % 2) * quarter, (y % 2) * quarter, quarter, quarter);
        drawOver(image, part, x * quarter, y * quarter);
    };
    for (int y = 0; y < board.height; ++y) {
        for (int x = 0; x < board.width; ++x) {
            drawQuarter("tile/empty", x, y, false);
            drawQuarter(board.at(x, y, 0), x, y, worldFlipped);
            drawQuarter(board.at(x, y, 1), x, y, worldFlipped);
        }
    }
    return image;
}
