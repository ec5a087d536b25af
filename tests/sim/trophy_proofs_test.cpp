// Every trophy of the trophy room has a proof: a replay (fixtures/replays/
// world_*.replay) that finishes the world, ending in the trophy room with no
// star left, without ever showing a trophy spell outside the trophy's set. The
// trophies are read from the room's level file, so a new trophy without a run
// that fits it fails here.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/level.h"
#include "game/tile_kind.h"
#include "persistence/level_file.h"
#include "support_code/replays.h"
#include "support_code/test_paths.h"

namespace {

// The trophy spells in the order of a trophy mask's bits.
const char* const TROPHY_SPELLS[] = {"Key", "Fire", "Flip", "Size", "Flower", "Bush", "Bee", "Goat"};

unsigned maskOfText(const std::string& text) {
    unsigned mask = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(';', start)) != std::string::npos; start = end + 1)
        for (unsigned bit = 0; bit < 8; ++bit)
            if (text.compare(start, end - start, TROPHY_SPELLS[bit]) == 0) mask |= 1u << bit;
    return mask;
}

// The trophy spells the simulator's outcome shows.
unsigned shownMask(const std::string& output) {
    unsigned mask = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
        const std::size_t record = output.find(std::string("{\"name\":\"") + TROPHY_SPELLS[bit] + "\"");
        const std::size_t shown = output.find("\"shown\":", record);
        if (record != std::string::npos && output.compare(shown + 8, 4, "true") == 0) mask |= 1u << bit;
    }
    return mask;
}

struct FinishedRun {
    std::string name;
    unsigned shown;
    std::size_t moves;
};

}  // namespace

TEST(TrophyProofs, EveryTrophyHasARunWithinItsSet) {
    std::vector<FinishedRun> runs;
    for (const std::string& name : replayNames()) {
        if (name.rfind("world_", 0) != 0) continue;
        Replay replay;
        ASSERT_EQ(readReplay(fixturePath("replays/" + name + ".replay"), replay), "");
        const ToolRun run = playReplay(replay);
        ASSERT_EQ(run.status, 0) << name << ": " << run.output;
        ASSERT_NE(run.output.find("\"room\":1,"), std::string::npos) << name << " does not reach the trophy room";
        ASSERT_NE(run.output.find("\"starsRemaining\":0,"), std::string::npos) << name;
        runs.push_back({name, shownMask(run.output), replay.moves.size()});
    }
    ASSERT_FALSE(runs.empty());

    Level room;
    ASSERT_TRUE(readLevelFile(room, runtimePath("build data/levels/1.txt"), false));
    int trophies = 0;
    for (const auto& [key, text] : room.tileData) {
        if (room.tiles[key] != TILE_TROPHY) continue;
        ++trophies;
        const unsigned mask = maskOfText(text);
        const FinishedRun* proof = nullptr;
        for (const FinishedRun& run : runs)
            if ((run.shown & ~mask) == 0 && (!proof || run.moves < proof->moves)) proof = &run;
        if (!proof) {
            ADD_FAILURE() << "no replay finishes the world within the trophy " << text;
            continue;
        }
        std::printf("trophy %-45s mask %3u  proven by %s (%zu moves)\n", text.c_str(), mask, proof->name.c_str(),
                    proof->moves);
    }
    EXPECT_GE(trophies, 16);
}
