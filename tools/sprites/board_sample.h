// Composes a small room the way the game's board shows it: the room is built
// as a real Level, the game's own sprite rules choose every cell's sprite, and
// each board cell (half a level cell) draws its quarter of that sprite over
// the floor. The sprite tools use it to preview and to test how quarters join.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "image.h"

// Level-resolution map, one character per level cell, in the room map
// characters (assets/levels/README.md); an overlay character ('^' flame, '?'
// fog, 'H' switchHide) stands for that overlay over floor.
using LevelMap = std::vector<std::string>;

// The sprite names the game chooses for every board cell, per layer ("" for none).
struct BoardSprites {
    int width = 0, height = 0;  // in board cells
    std::vector<std::string> names[2];
    const std::string& at(int x, int y, int layer) const { return names[layer][y * width + x]; }
};
BoardSprites chooseBoardSprites(const LevelMap& level, bool worldFlipped);

// The composed room, ten pixels per board cell, transparent where nothing is
// drawn. Missing sprites draw nothing.
Image composeBoard(const LevelMap& level, const std::map<std::string, Image>& sprites, bool worldFlipped);
