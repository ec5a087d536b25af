// Replays: a file in fixtures/replays holds a room (a small map, a room map file
// from fixtures/levels, the number of one of the game's own rooms, or a new game
// started as the game starts one, in its own empty save folder), the
// simulator's arguments, an input script and fragments its JSON outcome must
// contain. The replay test plays every file; the trophy test reads the runs
// that finish the world.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support_code/run_tool.h"

struct Replay {
    bool newGame = false;     // the game's own start instead of a room
    int gameRoom = -1;        // one of the game's own rooms instead of a map
    std::string roomMapFile;  // a room map in fixtures/levels instead of a map
    std::vector<std::string> map;
    std::map<uint32_t, std::string> texts;
    std::vector<std::string> arguments;
    std::string moves;
    std::vector<std::string> expected;
    int status = 0;
};

// Reads a replay file; an empty string, or the first malformed line.
std::string readReplay(const std::filesystem::path& path, Replay& replay);

// The names (without ".replay") of the files in fixtures/replays, sorted.
std::vector<std::string> replayNames();

// Plays a replay through the built runeglade-sim. A room the replay cannot
// build gives a run with status -1 and the reason as its output.
ToolRun playReplay(const Replay& replay);
