// Room files: "build data/levels/<n>.txt" stores a room at level resolution as
// one tile line "W;H;" followed by 2*W*H values "v;" (cells in row-major
// order, layer 0 then layer 1), then for every non-empty cell text a line with
// its key and a line with the text, in ascending key order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "persistence/level_data.h"

// Rooms larger than this many level cells are refused as malformed.
constexpr uint64_t MAX_LEVEL_CELLS = 1u << 20;

// "build data/levels/" + number + ".txt".
std::string levelPath(uint8_t number);

// Sets levelNumber and reads the room's file: size and tiles (unless keepTiles)
// and always the cell texts. A file without a usable tile line
// is reported and, unless keepTiles, leaves an empty 0 x 0 board.
void readLevel(LevelData& level, uint8_t number, bool keepTiles);

// Writes the file of the level's current levelNumber, replacing it; false
// (after a message) when it could not be written.
bool writeLevel(const LevelData& level);

// The same reading and writing on any path, for tools and tests. readLevelFile
// returns false when the tile line was needed but missing or unusable.
bool readLevelFile(LevelData& level, const std::string& path, bool keepTiles);
bool writeLevelFile(const LevelData& level, const std::string& path);

// The text form of a level and its parsing from lines (already split at line
// feeds, without carriage returns). `source` names the file in messages.
std::string levelText(const LevelData& level);
bool parseLevelLines(LevelData& level, const std::vector<std::string>& lines, bool keepTiles, const std::string& source);
