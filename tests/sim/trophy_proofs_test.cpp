// Every trophy of the trophy room has a proof: a replay (fixtures/replays/
// game_*.replay) that starts a new game, finishes its first run showing no
// trophy spell outside the trophy's set, and leaves the trophy's bit set in the
// simulator's "trophyBits". The trophies are read from the room's level file,
// so a new trophy without a run that fits it fails here.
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

// Bit m of the simulator's "trophyBits" (64 hex digits, byte 0 first).
bool trophyBit(const std::string& output, unsigned m) {
    const std::string key = "\"trophyBits\":\"";
    const std::size_t at = output.find(key);
    if (at == std::string::npos) return false;
    const unsigned byte = std::stoul(output.substr(at + key.size() + 2 * (m / 8), 2), nullptr, 16);
    return (byte >> (m % 8)) & 1;
}

struct FinishedRun {
    std::string name;
    unsigned shown;
    std::vector<bool> bits;  // the trophy bits after the replay
    std::size_t moves;
};

}  // namespace

TEST(TrophyProofs, EveryTrophyHasARunWithinItsSet) {
    std::vector<FinishedRun> runs;
    for (const std::string& name : replayNames()) {
        if (name.rfind("game_", 0) != 0) continue;
        Replay replay;
        ASSERT_EQ(readReplay(fixturePath("replays/" + name + ".replay"), replay), "");
        const ToolRun run = playReplay(replay);
        ASSERT_EQ(run.status, 0) << name << ": " << run.output;
        ASSERT_NE(run.output.find("\"trophyBits\":\""), std::string::npos) << name << ": " << run.output;
        FinishedRun finished{name, shownMask(run.output), {}, replay.moves.size()};
        for (unsigned m = 0; m < 256; ++m) {
            finished.bits.push_back(trophyBit(run.output, m));
            // A finished run sets exactly the sets that hold every trophy spell it showed.
            EXPECT_EQ(finished.bits.back(), (finished.shown & ~m) == 0) << name << ", bit " << m;
        }
        runs.push_back(finished);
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
            if (run.bits[mask] && (!proof || run.moves < proof->moves)) proof = &run;
        if (!proof) {
            ADD_FAILURE() << "no replay finishes the world within the trophy " << text;
            continue;
        }
        std::printf("trophy %-45s mask %3u  proven by %s (%zu moves)\n", text.c_str(), mask, proof->name.c_str(),
                    proof->moves);
    }
    EXPECT_GE(trophies, 16);
}
