// The headless simulator as a command: its JSON outcome, the snapshot cadence
// of the history it records, undo giving back the exact earlier state, and
// its answers to bad arguments and missing rooms.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support_code/room_maps.h"
#include "support_code/run_tool.h"
#include "support_code/test_paths.h"

namespace {

constexpr int ROOM = 200;

// An open room with a star and a rock: walking right and left, or round the
// square r d l u, plays a turn every time.
const std::vector<std::string> CORRIDOR = {
    "#######",
    "#@.*..#",
    "#.....#",
    "#..R..#",
    "#######",
};

struct SimulatorTest : ::testing::Test {
    TempDataFolder data;
    void SetUp() override { data.writeRoom(ROOM, roomFileFromMap(CORRIDOR)); }

    ToolRun sim(const std::string& moves, std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments = {"--data", data.path().string(), "--room", std::to_string(ROOM),
                                              "--moves", moves};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return runTool(runtimePath("runeglade-sim"), arguments, data.path().string());
    }
    // The value text of a top-level JSON field, up to the next comma or brace.
    static std::string field(const std::string& json, const std::string& name) {
        std::size_t at = json.find("\"" + name + "\":");
        if (at == std::string::npos) return "";
        at += name.size() + 3;
        if (json[at] == '{') return json.substr(at, json.find('}', at) - at + 1);
        if (json[at] == '"') return json.substr(at + 1, json.find('"', at + 1) - at - 1);
        return json.substr(at, json.find_first_of(",}", at) - at);
    }
};

std::string repeated(const std::string& pair, int turns) {
    std::string moves;
    for (int i = 0; i < turns; ++i) moves += pair[i % pair.size()];
    return moves;
}

}  // namespace

TEST_F(SimulatorTest, PrintsOneJsonObjectWithEveryField) {
    ToolRun run = sim("r");
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.front(), '{');
    EXPECT_EQ(run.output.substr(run.output.size() - 2), "}\n");
    for (const char* name : {"room", "x", "y", "form", "tiny", "facing", "worldFlipped", "starsRemaining", "spells",
                             "objects", "history", "dropped", "state"})
        EXPECT_NE(run.output.find(std::string("\"") + name + "\":"), std::string::npos) << name;
    EXPECT_EQ(field(run.output, "room"), "200");
    EXPECT_EQ(field(run.output, "x"), "28");
    EXPECT_NE(run.output.find("{\"name\":\"Home\",\"unlocked\":true,\"shown\":true"), std::string::npos)
        << "the play-test entry unlocks Home";
    const std::string state = field(run.output, "state");
    EXPECT_EQ(state.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(state.substr(state.size() - 2), "00") << "ends with the terminator";
}

TEST_F(SimulatorTest, SnapshotCadenceIsEntryFirstTurnThenEveryThirtyThird) {
    struct Case {
        int turns;
        const char* history;
    };
    const Case cases[] = {
        {0, "{\"records\":1,\"snapshots\":1}"},  {1, "{\"records\":2,\"snapshots\":2}"},
        {33, "{\"records\":34,\"snapshots\":2}"}, {34, "{\"records\":35,\"snapshots\":3}"},
        {66, "{\"records\":67,\"snapshots\":3}"}, {67, "{\"records\":68,\"snapshots\":4}"},
    };
    for (const Case& c : cases) {
        ToolRun run = sim(repeated("rl", c.turns));
        EXPECT_EQ(field(run.output, "history"), c.history) << c.turns << " turns";
    }
}

TEST_F(SimulatorTest, UndoingTheFortiethTurnReplaysFromTheThirtyFourth) {
    // 40 turns, one undo: the snapshot of turn 34 is restored and turns 35 to
    // 39 are replayed, giving exactly the state after 39 turns.
    const std::string turns = repeated("rdlu", 40);
    ToolRun undone = sim(turns + "z");
    ToolRun played = sim(turns.substr(0, 39));
    ASSERT_EQ(undone.status, 0);
    EXPECT_EQ(field(undone.output, "history"), "{\"records\":40,\"snapshots\":3}");
    EXPECT_EQ(field(undone.output, "state"), field(played.output, "state"));
    EXPECT_EQ(field(undone.output, "objects"), field(played.output, "objects"));
}

TEST_F(SimulatorTest, UndoAfterAnySequenceGivesTheStateBeforeThatTurn) {
    // Random walks with pushes, star collection and rock falls; each prefix
    // followed by one undo must equal the prefix one turn shorter.
    srand(99);
    const char letters[] = "urdl";
    for (int trial = 0; trial < 6; ++trial) {
        std::string moves;
        int length = 5 + rand() % 45;
        for (int i = 0; i < length; ++i) moves += letters[rand() % 4];
        ToolRun full = sim(moves);
        ToolRun undone = sim(moves + "z");
        // Find the state before the last played turn: drop letters from the
        // end until the record count falls by one.
        const std::string records = field(full.output, "history");
        std::string shorter = moves;
        ToolRun before = full;
        while (!shorter.empty() && field(before.output, "history") == records) {
            shorter.pop_back();
            before = sim(shorter);
        }
        EXPECT_EQ(field(undone.output, "state"), field(before.output, "state")) << moves;
    }
}

TEST_F(SimulatorTest, UnlockMarksSpellsUnlockedAndShown) {
    ToolRun run = sim("", {"--unlock", "Fire,Key"});
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("{\"name\":\"Fire\",\"unlocked\":true,\"shown\":true"), std::string::npos);
    EXPECT_NE(run.output.find("{\"name\":\"Key\",\"unlocked\":true,\"shown\":true"), std::string::npos);
    EXPECT_NE(run.output.find("{\"name\":\"Flip\",\"unlocked\":false,\"shown\":false"), std::string::npos);
}

TEST_F(SimulatorTest, FogCoversTheRoomExceptAroundThePlayer) {
    ToolRun clear = sim("");
    ToolRun fogged = sim("", {"--fog"});
    ASSERT_EQ(fogged.status, 0);
    EXPECT_NE(field(clear.output, "state"), field(fogged.output, "state"));
    // Fog (16 = "10") appears in the overlay plane only with --fog.
    EXPECT_NE(field(fogged.output, "state").find("1010101010"), std::string::npos);
}

TEST_F(SimulatorTest, BadArgumentsAndUnknownLettersExitWithStatusTwo) {
    const std::string errors = (data.path() / "errors.txt").string();
    const std::vector<std::vector<std::string>> cases = {
        {"--room"},
        {"--room", "300"},
        {"--room", "x1"},
        {"--fuzz", "many"},
        {"--room", std::to_string(ROOM), "--data", data.path().string(), "--moves", "rq"},
        {"--room", std::to_string(ROOM), "--data", data.path().string(), "--unlock", "Teleport"},
        {"--frobnicate"},
        {"--room", std::to_string(ROOM), "--screenshot"},
        {"--room", std::to_string(ROOM), "--size", "0x540"},
        {"--room", std::to_string(ROOM), "--size", "960"},
        {"--room", std::to_string(ROOM), "--size", "960x99999"},
        {"--room", std::to_string(ROOM), "--frames", "0"},
        {"--room", std::to_string(ROOM), "--set", "particles"},
        {"--room", std::to_string(ROOM), "--set", "particles=-1"},
        {"--room", std::to_string(ROOM), "--data", data.path().string(), "--set", "no such setting=1"},
    };
    for (const auto& arguments : cases) {
        ToolRun run = runTool(runtimePath("runeglade-sim"), arguments, data.path().string(), errors);
        EXPECT_EQ(run.status, 2) << arguments.front();
        std::ifstream file(errors);
        std::stringstream message;
        message << file.rdbuf();
        EXPECT_NE(message.str().find("runeglade-sim: "), std::string::npos) << arguments.front();
    }
}

TEST_F(SimulatorTest, MissingRoomPrintsTheReadersMessageOnStandardErrorAndExitsWithOne) {
    const std::string errors = (data.path() / "errors.txt").string();
    ToolRun run = runTool(runtimePath("runeglade-sim"), {"--data", data.path().string(), "--room", "17"},
                          data.path().string(), errors);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "") << "standard output holds only the JSON outcome";
    std::ifstream file(errors);
    std::stringstream message;
    message << file.rdbuf();
    EXPECT_NE(message.str().find("17.txt"), std::string::npos) << message.str();
}

TEST_F(SimulatorTest, HelpGoesToStandardOutputAndExitsWithZero) {
    ToolRun run = runTool(runtimePath("runeglade-sim"), {"--help"}, data.path().string());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.rfind("usage: runeglade-sim", 0), 0u) << run.output;
    for (const char* key : {"--save", "--fuzz", "trophyBits", "hasGame", "switchFlipped"})
        EXPECT_NE(run.output.find(key), std::string::npos) << key;
}

TEST_F(SimulatorTest, LastStarOfTheWorldLeadsToTheTrophyRoomAndUndoLeadsBack) {
    data.writeRoom(0, roomFileFromMap({"#####", "#@.*#", "#####"}));
    data.writeRoom(1, roomFileFromMap({"###", "#@#", "###"}));
    auto run = [&](const std::string& moves) {
        return runTool(runtimePath("runeglade-sim"), {"--data", data.path().string(), "--room", "0", "--moves", moves},
                       data.path().string());
    };
    // The turn that takes the last star is not recorded; the trophy room's
    // entry record is.
    ToolRun arrived = run("rr");
    ASSERT_EQ(arrived.status, 0);
    EXPECT_EQ(field(arrived.output, "room"), "1");
    EXPECT_EQ(field(arrived.output, "x"), "26");
    EXPECT_EQ(field(arrived.output, "history"), "{\"records\":3,\"snapshots\":3}");

    // Undo drops that record and rebuilds the world before the last turn.
    ToolRun back = run("rrz");
    ToolRun before = run("r");
    EXPECT_EQ(field(back.output, "room"), "0");
    EXPECT_EQ(field(back.output, "starsRemaining"), "1");
    EXPECT_EQ(field(back.output, "state"), field(before.output, "state"));
}

// The soak plays the fuzzer's queue as the game does: an action that succeeds
// ends the frame's inputs. Played on, an undo queued behind the trophy room's
// exit ran inside the ending and every later undo was judged wrong.
TEST_F(SimulatorTest, FuzzedUndoStopsAtTheExitAsTheGameDoes) {
    const ToolRun run = runTool(runtimePath("runeglade-sim"),
                                {"--data", runtimePath("."), "--room", "1", "--seed", "3", "--unlock",
                                 "Cancel,Home,Key,Fire,Flip,Flower,Size,Bush,Fog,Bee,Goat", "--fuzz", "3"},
                                data.path().string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("\"undoMismatches\":0"), std::string::npos) << run.output;
}
