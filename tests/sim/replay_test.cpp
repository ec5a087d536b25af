// Replays: each file in fixtures/replays holds a room (a small map, a room map
// file from fixtures/levels, or the number of one of the game's own rooms), the
// simulator's arguments, an input
// script and fragments its JSON outcome must contain. One parameterised test
// plays every file through the real runeglade-sim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/level.h"
#include "persistence/level_file.h"
#include "persistence/room_map.h"
#include "support_code/room_maps.h"
#include "support_code/run_tool.h"
#include "support_code/test_paths.h"

namespace {

constexpr int REPLAY_ROOM = 200;

struct Replay {
    int gameRoom = -1;  // one of the game's own rooms instead of a map
    std::string roomMapFile;  // a room map in fixtures/levels instead of a map
    std::vector<std::string> map;
    std::map<uint32_t, std::string> texts;
    std::vector<std::string> arguments;
    std::string moves;
    std::vector<std::string> expected;
    int status = 0;
};

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// Reads a replay file; an empty string, or the first malformed line.
std::string readReplay(const std::filesystem::path& path, Replay& replay) {
    std::ifstream file(path);
    bool inMap = false;
    for (std::string line; std::getline(file, line);) {
        if (inMap) {
            if (line == "end") inMap = false;
            else replay.map.push_back(line);
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::size_t space = line.find(' ');
        std::string keyword = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (keyword == "map") {
            inMap = true;
        } else if (keyword == "roommap") {
            replay.roomMapFile = rest;
        } else if (keyword == "room") {
            replay.gameRoom = std::stoi(rest);
        } else if (keyword == "text") {
            std::istringstream in(rest);
            int column = 0, row = 0;
            in >> column >> row;
            std::string text;
            std::getline(in >> std::ws, text);
            replay.texts[mapCellKey(replay.map, column, row)] = text;
        } else if (keyword == "args") {
            for (const std::string& word : words(rest)) replay.arguments.push_back(word);
        } else if (keyword == "moves") {
            replay.moves += rest;
        } else if (keyword == "expect") {
            replay.expected.push_back(rest);
        } else if (keyword == "status") {
            replay.status = std::stoi(rest);
        } else {
            return line;
        }
    }
    return inMap ? "map without end" : "";
}

std::vector<std::string> replayFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fixturePath("replays")))
        if (entry.path().extension() == ".replay") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ReplayTest : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ReplayTest, OutcomeMatches) {
    Replay replay;
    const std::string malformed = readReplay(fixturePath("replays/" + GetParam() + ".replay"), replay);
    ASSERT_EQ(malformed, "");
    TempDataFolder data;
    std::vector<std::string> arguments;
    if (replay.gameRoom >= 0) {
        arguments = {"--data", runtimePath("."), "--room", std::to_string(replay.gameRoom)};
    } else if (!replay.roomMapFile.empty()) {
        Level level;
        std::string error;
        std::ifstream file(fixturePath("levels/" + replay.roomMapFile));
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        ASSERT_TRUE(parseRoomMap(text, replay.roomMapFile, level, error)) << error;
        data.writeRoom(REPLAY_ROOM, levelText(level));
        arguments = {"--data", data.path().string(), "--room", std::to_string(REPLAY_ROOM)};
    } else {
        const std::string room = roomFileFromMap(replay.map, replay.texts);
        ASSERT_FALSE(room.empty()) << "the map needs an '@' and known characters";
        data.writeRoom(REPLAY_ROOM, room);
        arguments = {"--data", data.path().string(), "--room", std::to_string(REPLAY_ROOM)};
    }
    arguments.insert(arguments.end(), replay.arguments.begin(), replay.arguments.end());
    arguments.insert(arguments.end(), {"--moves", replay.moves});
    ToolRun run = runTool(runtimePath("runeglade-sim"), arguments, data.path().string());
    EXPECT_EQ(run.status, replay.status) << run.output;
    for (const std::string& fragment : replay.expected)
        EXPECT_NE(run.output.find(fragment), std::string::npos) << "missing " << fragment << " in " << run.output;
}

INSTANTIATE_TEST_SUITE_P(Replays, ReplayTest, ::testing::ValuesIn(replayFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });
