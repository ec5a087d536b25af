// Composes a small room the way the game's board shows it: every board cell
// (half a level cell) draws its quarter of the chosen sprite over the floor,
// with the game's rules for auto-tiled walls, void edges, fog and paving.
// The sprite tools use it to preview and to test how quarters join.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "image.h"

// Level-resolution map, one character per level cell:
//   . floor  # wall  x cracked wall  v void  s stone  k compact stone  w water
//   a sand  h home symbol  g locked gate  o open gate  b bush  F fog over floor
//   ~ flame over floor  t flame (tiny) over floor  X fake void (switch-hidden)
using LevelMap = std::vector<std::string>;

// Name of the sprite the board cell (x, y) shows in layer 0 and layer 1 ("" for none).
std::string groundSpriteAt(const LevelMap& level, int x, int y, bool worldFlipped);
std::string overlaySpriteAt(const LevelMap& level, int x, int y, bool worldFlipped);

// The composed room, ten pixels per board cell, transparent where nothing is
// drawn. Missing sprites draw nothing.
Image composeBoard(const LevelMap& level, const std::map<std::string, Image>& sprites, bool worldFlipped);
