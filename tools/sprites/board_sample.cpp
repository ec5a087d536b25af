/*
 * Builds a Level from a character map, lets the game's own sprite rules pick every board cell's
 * sprite on both layers, and composes an image from them. composeBoard calls chooseBoardSprites
 * itself. For each board cell it draws the floor, then the ground layer, then the overlay layer,
 * one quarter of each sprite at a time.
 */
#include "board_sample.h"

#include <algorithm>

#include "game/level.h"
#include "game/room_map.h"
#include "game/tile_kind.h"
#include "game/sprite_names.h"

namespace {

// Pixel size of one board cell. Copying from (x % 2) * quarter means each sprite spans two board
// cells, 20 pixels, each way.
constexpr int quarter = 10;

}  // namespace

BoardSprites chooseBoardSprites(const LevelMap& map, bool worldFlipped) {
    int levelWidth = 0;
    // Rows may differ in length. The widest row sets the level width, and cells past a shorter
    // row's end are never set.
    for (const std::string& row : map) levelWidth = std::max(levelWidth, static_cast<int>(row.size()));
    Level level;
    level.resize(static_cast<uint32_t>(levelWidth), static_cast<uint32_t>(map.size()));
    for (int y = 0; y < static_cast<int>(map.size()); ++y) {
        for (int x = 0; x < static_cast<int>(map[y].size()); ++x) {
            uint8_t ground = TILE_EMPTY, overlay = TILE_EMPTY;
            // Characters that roomMapCell rejects are skipped, leaving that cell as the Level left
            // it.
            if (!roomMapCell(map[y][x], ground, overlay)) continue;
            level.setTile(x, y, 0, ground);
            level.setTile(x, y, 1, overlay);
        }
    }
    // The board's size is read from level.W and level.H after this call, not from the map.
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
                // spriteIds holds two ids per cell, interleaved by layer, so cell (x, y) on layer
                // l is at index (y * W + x) * 2 + l.
                board.names[layer].push_back(spriteName(level.spriteIds[(static_cast<size_t>(y) * level.W + x) * 2 + layer]));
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
        // x % 2 and y % 2 pick the left or right and the top or bottom half. For example, board
        // cell (3, 2) takes the block at (10, 0).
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
