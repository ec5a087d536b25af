// A whole game played through the simulator as the game starts it, on small
// fixture rooms 4, 0, 1 and 5 (tests/fixtures/whole_game): the intro, the
// hole, the world's orbs and stars, the run's end in the trophy room, the hole
// again and the warp back, the exit and the ending walk to the credits. Played
// once in one go and once step by step with --save and a reload between the
// steps; both give the same game. The shipped rooms get the same check with a
// whole game from the replays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/level.h"
#include "game/room_map.h"
#include "persistence/level_file.h"
#include "support_code/replays.h"
#include "support_code/room_maps.h"
#include "support_code/run_tool.h"
#include "support_code/temp_save_folder.h"
#include "support_code/test_paths.h"

namespace {

std::string field(const std::string& json, const std::string& name) {
    std::size_t at = json.find("\"" + name + "\":");
    if (at == std::string::npos) return "";
    at += name.size() + 3;
    if (json[at] == '"') return json.substr(at + 1, json.find('"', at + 1) - at - 1);
    return json.substr(at, json.find_first_of(",}", at) - at);
}

// The simulator on the rooms of `dataFolder` with the saves of `saves`: plays
// `moves`, then writes the save game when `save` is set.
ToolRun playMoves(const std::string& dataFolder, const TempSaveFolder& saves, const std::string& moves, bool save) {
    std::vector<std::string> arguments = {"--data", dataFolder, "--moves", moves};
    if (save) arguments.push_back("--save");
    return runTool(runtimePath("runeglade-sim"), arguments, saves.root().string());
}

struct Step {
    const char* what;
    std::string moves;
    const char* room;
};

const std::vector<Step> STEPS = {
    {"into the hole beside the welcome note", "ra", "0"},
    {"the Fire and Key orbs, then both stars", "uuddrr", "1"},
    {"the trophy room's hole starts a new run", "lla", "0"},
    {"the warp leads back to the trophy room", "da", "1"},
    {"the exit and the ending walk", "ra" + std::string(16, 'w'), "5"},
};

struct WholeGame : ::testing::Test {
    TempDataFolder data;

    void SetUp() override {
        for (int room : {0, 1, 4, 5}) {
            std::ifstream file(fixturePath("whole_game/" + std::to_string(room) + ".map"));
            std::stringstream map;
            map << file.rdbuf();
            Level level;
            std::string error;
            ASSERT_TRUE(parseRoomMap(map.str(), "room " + std::to_string(room), level, error)) << error;
            data.writeRoom(room, levelText(level));
        }
    }
    ToolRun sim(const TempSaveFolder& saves, const std::string& moves, bool save) {
        return playMoves(data.path().string(), saves, moves, save);
    }
};

TEST_F(WholeGame, PlaysToTheCreditsTheSameWithASaveAndAReloadBetweenTheSteps) {
    TempSaveFolder inOneGo, stepByStep;
    std::string moves;
    for (const Step& step : STEPS) {
        moves += step.moves;
        const ToolRun whole = sim(inOneGo, moves, false);
        const ToolRun reloaded = sim(stepByStep, step.moves, true);
        ASSERT_EQ(whole.status, 0) << step.what << ": " << whole.output;
        ASSERT_EQ(reloaded.status, 0) << step.what << ": " << reloaded.output;
        EXPECT_EQ(field(whole.output, "dropped"), "0") << step.what;
        EXPECT_EQ(field(whole.output, "room"), step.room) << step.what;
        for (const char* name : {"room", "x", "y", "starsRemaining", "trophyBits", "state"})
            EXPECT_EQ(field(reloaded.output, name), field(whole.output, name)) << step.what << ": " << name;
    }
    const ToolRun end = sim(stepByStep, "", false);
    EXPECT_EQ(field(end.output, "room"), "1") << "the ending is never saved: the game continues from the trophy room";
}

TEST_F(WholeGame, TheRunsTrophyBitsAndTheCredits) {
    TempSaveFolder saves;
    const ToolRun run = sim(saves, STEPS[0].moves + STEPS[1].moves, true);
    // Key and Fire shown: every combination holding both, bits 3 and 7 of every byte.
    std::string keyAndFire;
    for (int i = 0; i < 32; ++i) keyAndFire += "88";
    EXPECT_EQ(field(run.output, "trophyBits"), keyAndFire);
    EXPECT_EQ(field(run.output, "hasGame"), "true");
    std::string all;
    for (const Step& step : STEPS) all += step.moves;
    TempSaveFolder fresh;
    const ToolRun ending = sim(fresh, all, false);
    EXPECT_EQ(field(ending.output, "creditsReached"), "true") << ending.output;
}

TEST_F(WholeGame, FuzzedUndoGivesBackEveryEarlierState) {
    TempSaveFolder saves;
    const ToolRun run = runTool(runtimePath("runeglade-sim"),
                                {"--data", data.path().string(), "--moves", "ra", "--fuzz", "30"}, saves.root().string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(field(run.output, "undoMismatches"), "0");
}

// The shipped game: the replay that plays a new game from the intro through
// the world to the credits, cut into pieces with a save and a reload between
// them, ends the same as played in one go at every cut.
TEST(ShippedGame, PlaysToTheCreditsTheSameWithASaveAndAReloadAtEveryCut) {
    Replay replay;
    ASSERT_EQ(readReplay(fixturePath("replays/game_key_bush.replay"), replay), "");
    ASSERT_TRUE(replay.newGame);
    const std::size_t pieces = 6;
    const std::size_t length = (replay.moves.size() + pieces - 1) / pieces;
    TempSaveFolder inOneGo, cutUp;
    const std::string shipped = runtimePath(".");
    std::string played;
    for (std::size_t start = 0; start < replay.moves.size(); start += length) {
        const std::string piece = replay.moves.substr(start, length);
        played += piece;
        const ToolRun whole = playMoves(shipped, inOneGo, played, false);
        const ToolRun reloaded = playMoves(shipped, cutUp, piece, true);
        ASSERT_EQ(whole.status, 0) << whole.output;
        ASSERT_EQ(reloaded.status, 0) << reloaded.output;
        for (const char* name : {"room", "x", "y", "starsRemaining", "trophyBits", "creditsReached", "state"})
            EXPECT_EQ(field(reloaded.output, name), field(whole.output, name)) << "after move " << played.size() << ": " << name;
    }
    EXPECT_EQ(field(playMoves(shipped, inOneGo, played, false).output, "creditsReached"), "true");
}

}  // namespace
