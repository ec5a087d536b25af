// Room maps: the readable text form in which rooms are authored (assets/levels/,
// format in its README). A map holds the room size, a ground grid and an
// overlay grid with one character per tile kind, and the cell texts keyed by
// level cell. Every level converts to a map and back without loss.
#pragma once

#include <string>

#include "game/level.h"

// The map character of a tile kind in a layer, or 0 when the kind has none there.
char roomMapChar(int layer, uint8_t kind);

// One cell of a single-grid sketch of a room (test rooms, sprite previews), in
// the map characters: a ground character stands for that kind under an empty
// overlay, an overlay character ('^' flame, '?' fog, 'H' switchHide) for that
// overlay over empty ground. False for a character of neither grid.
bool roomMapCell(char c, uint8_t& ground, uint8_t& overlay);

// Reads a map into `level` (size, both layers, tileData; levelNumber untouched).
// On a malformed map returns false with `error` naming "source:line: problem".
bool parseRoomMap(const std::string& text, const std::string& source, Level& level, std::string& error);

// The map of a level, in the canonical form: parsing it gives the level back.
std::string roomMapText(const Level& level);
