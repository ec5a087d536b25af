/*
 * Tests the conversion between a Level and its room map text. roomMapText writes a size line, a
 * ground grid and an overlay grid, then text lines and raw lines for bytes that have no grid
 * character. parseRoomMap reads that text back into a Level, or fails with an error naming the
 * file and line. Further tests check that each built level file matches its map, and that the
 * level tool round-trips files when run through std::system in a fresh temporary folder for each
 * test.
 */
#include "game/room_map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <fstream>
#include <iterator>
#include <set>

#include "game/tile_kind.h"
#include "persistence/level_file.h"
#include "support_code/test_paths.h"

namespace {

// Reads in binary mode so carriage returns reach the parser unchanged, which the carriage-return
// test depends on.
std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Every kind in its own layer, a kind in the wrong layer, bytes that are no
// kind, and texts under cell keys, odd keys and keys past the room.
Level awkwardLevel() {
    // An 8 x 5 room: the loop puts kind k at (k % 8, k / 8), which fills rows 0 to 3 while there
    // are at most 32 kinds. That leaves row 4 for the odd bytes below.
    Level level;
    level.resize(8, 5);
    for (int kind = 0; kind < TILE_KIND_COUNT; kind++) level.setTile(kind % 8, kind / 8, tileLayer(kind), kind);
    // 40 and 255 are not kinds, so the writer can only give them as '!' in the grid plus a raw
    // line, as the next test shows for 40.
    level.setTile(0, 4, 0, 40);
    level.setTile(1, 4, 0, 255);
    // A wall and fog in layer 1 are kinds in the wrong layer, which must still come back byte for
    // byte.
    level.setTile(2, 4, 1, TILE_WALL);
    level.setTile(3, 4, 1, TILE_FOG);
    // Text keys are 2 * (y * W + x), so 2 * 22 is cell (6, 2) and 2 * 39 is the last cell (7, 4).
    // Key 7 is odd, and 5000 lies past the 40 cells. Key 12 holds an empty text.
    level.tileData = {{0, "first ; with \\; marks"}, {2 * 22, "welcome"}, {7, "odd key"}, {5000, "past the room"},
                      {2 * 39, " leading and trailing spaces "}, {12, ""}};
    return level;
}

// The empty text under key 12 does not come back from the map, so it is erased before comparing.
// Everything else, including odd and out-of-room keys, must match, and writing the parsed level
// again must give identical map and level texts.
TEST(RoomMap, LevelToMapAndBackLosesNothing) {
    const Level level = awkwardLevel();
    const std::string map = roomMapText(level);
    Level back;
    std::string error;
    ASSERT_TRUE(parseRoomMap(map, "awkward.map", back, error)) << error << "\n" << map;
    EXPECT_EQ(back.W, level.W);
    EXPECT_EQ(back.H, level.H);
    EXPECT_EQ(back.tiles, level.tiles);
    Level withoutEmpty = level;
    withoutEmpty.tileData.erase(12);
    EXPECT_EQ(back.tileData, withoutEmpty.tileData);
    EXPECT_EQ(roomMapText(back), map);
    EXPECT_EQ(levelText(back), levelText(level));
}

TEST(RoomMap, WrittenMapIsReadable) {
    Level level;
    level.resize(3, 2);
    level.setTile(0, 0, 0, TILE_WALL);
    level.setTile(1, 0, 0, TILE_ORB_FIRE);
    level.setTile(2, 1, 1, TILE_FOG);
    level.setTile(0, 1, 0, 40);
    level.tileData[2] = "Fire;";
    // Key 2 is cell index 1, so its text is written as "text 1 0". The byte 40 at (0, 1) in layer
    // 0 shows as '!' in the ground grid with "raw 0 1 0 40". Fog at (2, 1) shows as '?' in the
    // overlay grid.
    EXPECT_EQ(roomMapText(level),
              "// Room map, format in assets/levels/README.md\n"
              "size 3 2\n"
              "ground\n#2.\n!..\n"
              "overlay\n...\n..?\n"
              "text 1 0 Fire;\n"
              "raw 0 1 0 40\n");
}

// The tiles alternate ground and overlay bytes per cell, so a missing overlay leaves every second
// byte 0. A text keeps everything after the coordinates, inner spaces included.
TEST(RoomMap, OverlayMayBeLeftOutAndCommentsAndBlankLinesAreSkipped) {
    Level level;
    std::string error;
    ASSERT_TRUE(parseRoomMap("// room\n\nsize 2 1\n\nground\nR~\n// texts\ntext 1 0 a b\n", "small.map", level, error)) << error;
    EXPECT_EQ(level.tiles, (std::vector<uint8_t>{TILE_ROCK, 0, TILE_WATER, 0}));
    EXPECT_EQ(level.tileData, (std::map<uint32_t, std::string>{{2, "a b"}}));
}

TEST(RoomMap, MalformedMapsNameTheFileAndLine) {
    struct Case { const char* map; const char* error; };
    for (Case c : {
             Case{"", "bad.map:1: the map has no size line"},
             Case{"ground\n", "bad.map:1: \"ground\" before the room's size line"},
             Case{"size 2\n", "bad.map:1: size needs a width and a height above 0"},
             Case{"size 0 3\n", "bad.map:1: size needs a width and a height above 0"},
             Case{"size 2 x\n", "bad.map:1: size needs a width and a height above 0"},
             Case{"size 5000 5000\n", "bad.map:1: the room is too large"},
             Case{"size 2 2\nsize 2 2\n", "bad.map:2: a second size line"},
             Case{"size 2 2\n", "bad.map:1: the map has no ground grid"},
             Case{"size 2 2\nground\n..\n.\n", "bad.map:4: ground row 1 has 1 characters, the room is 2 wide"},
             Case{"size 2 2\nground\n..\n", "bad.map:3: ground grid ends after 1 of 2 rows"},
             Case{"size 2 1\nground\n.Q\n", "bad.map:3: unknown ground character 'Q' in column 2"},
             Case{"size 2 1\nground\n..\noverlay\n.#\n", "bad.map:5: unknown overlay character '#' in column 2"},
             Case{"size 2 1\nground\n..\nground\n..\n", "bad.map:4: a second ground grid"},
             Case{"size 2 1\nground\n..\ntext 2 0 hi\n", "bad.map:4: text for a cell outside the room"},
             Case{"size 2 1\nground\n..\ntext 1 0\n", "bad.map:4: text without its text"},
             Case{"size 2 1\nground\n..\ntext one 0 hi\n", "bad.map:4: text needs the cell's x and y, then its text"},
             Case{"size 2 1\nground\n..\ntext 0 0 a\ntext 0 0 b\n", "bad.map:5: a second text for key 0"},
             Case{"size 2 1\nground\n..\nkey 99999999999 a\n", "bad.map:4: key needs a number up to 4294967295, then its text"},
             Case{"size 2 1\nground\n..\nraw 0 0 2 5\n", "bad.map:4: raw needs x, y, a layer (0 or 1) and a byte value"},
             Case{"size 2 1\nground\n..\nraw 0 0 0 256\n", "bad.map:4: raw needs x, y, a layer (0 or 1) and a byte value"},
             Case{"size 2 1\nground\n!.\n", "bad.map: every '!' in a grid needs exactly one raw line for its cell and layer, and each raw line a '!'"},
             Case{"size 2 1\nground\n..\nraw 0 0 0 40\n", "bad.map: every '!' in a grid needs exactly one raw line for its cell and layer, and each raw line a '!'"},
             Case{"size 2 1\nground\n..\nwall 0 0\n", "bad.map:4: unknown line \"wall\""},
         }) {
        Level level;
        std::string error;
        EXPECT_FALSE(parseRoomMap(c.map, "bad.map", level, error)) << c.map;
        EXPECT_EQ(error, c.error) << c.map;
    }
}

// A size whose product wraps 64 bits once passed the size check and asked for
// a board of gigabytes.
TEST(RoomMap, SizeWhoseProductWrapsIsTooLarge) {
    // Besides the error, a failed parse must leave the level's tiles empty instead of allocating
    // the wrapped size.
    Level level;
    std::string error;
    EXPECT_FALSE(parseRoomMap(fileText(fixturePath("room_maps/size_wraps.map")), "wraps.map", level, error));
    EXPECT_EQ(error, "wraps.map:1: the room is too large");
    EXPECT_EQ(level.tiles.size(), 0u);
}

// Carriage returns: a map saved with CR LF line ends reads as the same map,
// while a text ending in a carriage return (in a map with plain line feeds)
// keeps it, so writing and reading the map gives the text back.
TEST(RoomMap, CarriageReturnsOfTextsSurviveTheRoundTrip) {
    // The CR LF fixture gives plain "a". The other fixture keeps the trailing "\r" in its text,
    // and writing that level and reading it back must give the same text.
    Level crlf, withCr;
    std::string error;
    ASSERT_TRUE(parseRoomMap(fileText(fixturePath("room_maps/crlf_lines.map")), "crlf.map", crlf, error)) << error;
    EXPECT_EQ(crlf.tileData.at(0), "a");
    ASSERT_TRUE(parseRoomMap(fileText(fixturePath("room_maps/text_ending_cr.map")), "cr.map", withCr, error)) << error;
    EXPECT_EQ(withCr.tileData.at(0), "a\r");
    Level back;
    ASSERT_TRUE(parseRoomMap(roomMapText(withCr), "back.map", back, error)) << error;
    EXPECT_EQ(back.tileData, withCr.tileData);
}

TEST(RoomMap, SampleRoomHoldsEveryKindAroundTheHomeSymbol) {
    Level room;
    std::string error;
    ASSERT_TRUE(parseRoomMap(fileText(fixturePath("levels/sample_room.map")), "sample_room.map", room, error)) << error;
    ASSERT_EQ(room.W, 27u);
    ASSERT_EQ(room.H, 27u);
    std::set<int> kinds;
    for (size_t i = 0; i < room.tiles.size(); i++) {
        // Odd byte positions are overlay: a non-zero odd byte must be a layer-1 kind. Every even
        // byte, and every zero, must be a layer-0 kind.
        EXPECT_EQ(tileLayer(room.tiles[i]), static_cast<int>(i % 2) == 1 && room.tiles[i] != 0 ? 1 : 0) << "byte " << i;
        kinds.insert(room.tiles[i]);
    }
    // Thirty-two distinct values with a largest of 31 means every value from 0 to 31 occurs.
    EXPECT_EQ(kinds.size(), 32u);
    EXPECT_EQ(*kinds.rbegin(), 31);
    EXPECT_EQ(room.tileAt(13, 13, 0), TILE_HOME_SYMBOL);
    for (int32_t i = 0; i < 27; i++) {
        EXPECT_EQ(room.tileAt(i, 0, 0), TILE_WALL);
        EXPECT_EQ(room.tileAt(i, 26, 0), TILE_WALL);
        EXPECT_EQ(room.tileAt(0, i, 0), TILE_WALL);
        EXPECT_EQ(room.tileAt(26, i, 0), TILE_WALL);
    }
    // The player starts at level cell (13, 22); every note and trophy has its text.
    EXPECT_FALSE(isBlockingTile(room.tileAt(13, 22, 0)));
    for (int32_t y = 0; y < 27; y++)
        for (int32_t x = 0; x < 27; x++) {
            const uint8_t kind = room.tileAt(x, y, 0);
            if (kind == TILE_NOTE || kind == TILE_TROPHY) {
                // operator[] inserts an empty text for a missing key, so a note or trophy without
                // a text fails here as empty.
                EXPECT_FALSE(room.tileData[2 * (y * 27 + x)].empty()) << x << "," << y;
            }
        }
}

// Every .map under assets/levels must equal its built .txt byte for byte, as rendered by
// levelText.
TEST(RoomMap, BuiltLevelFilesMatchTheirMaps) {
    for (const auto& entry : std::filesystem::directory_iterator(sourcePath("assets/levels"))) {
        if (entry.path().extension() != ".map") continue;
        Level room;
        std::string error;
        ASSERT_TRUE(parseRoomMap(fileText(entry.path().string()), entry.path().string(), room, error)) << error;
        const std::string built = runtimePath("build data/levels/" + entry.path().stem().string() + ".txt");
        EXPECT_EQ(fileText(built), levelText(room)) << built;
    }
}

class RoomMapTool : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test, so tests running side by side never share one.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test name plus a random number keeps the folder apart from other tests and earlier
        // runs, and remove_all clears anything left under the same name.
        folder = std::filesystem::temp_directory_path() / ("runeglade_room_map_tool-" + test + "-" + std::to_string(std::random_device{}()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Quotes every path so folders with spaces work, and sends the tool's stderr to stderr.txt in
    // the test folder. It returns std::system's status, where only 0 counts as success.
    int run(const std::string& mode, const std::string& from, const std::string& to) {
        const std::string command = "\"" + runtimePath("tools/levels/runeglade-levels") + "\" " + mode + " \"" + from + "\" \"" +
                                    to + "\" 2> \"" + (folder / "stderr.txt").string() + "\"";
        return std::system(command.c_str());
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    std::filesystem::path folder;
};

// Builds 4.txt from the source map and compares it with the shipped build. It then takes a second
// level-to-map-to-level cycle, and both the level bytes and the regenerated map text must repeat
// exactly.
TEST_F(RoomMapTool, MapToLevelToMapGivesTheSameLevelBytes) {
    ASSERT_EQ(run("map-to-level", sourcePath("assets/levels/4.map"), path("a/4.txt")), 0);
    EXPECT_EQ(fileText(path("a/4.txt")), fileText(runtimePath("build data/levels/4.txt")));
    ASSERT_EQ(run("level-to-map", path("a/4.txt"), path("4.map")), 0);
    ASSERT_EQ(run("map-to-level", path("4.map"), path("b/4.txt")), 0);
    EXPECT_EQ(fileText(path("b/4.txt")), fileText(path("a/4.txt")));
    ASSERT_EQ(run("level-to-map", path("b/4.txt"), path("again.map")), 0);
    EXPECT_EQ(fileText(path("again.map")), fileText(path("4.map")));
}

// The tool must print the parser's message with the map path it was given as the file name. It
// must create no output file on failure, and it must also fail on a missing input or an unknown
// mode.
TEST_F(RoomMapTool, MalformedMapFailsWithItsFileAndLine) {
    std::ofstream(path("bad.map")) << "size 2 1\nground\n.Q\n";
    EXPECT_NE(run("map-to-level", path("bad.map"), path("bad.txt")), 0);
    EXPECT_EQ(fileText(path("stderr.txt")), path("bad.map") + ":3: unknown ground character 'Q' in column 2\n");
    EXPECT_FALSE(std::filesystem::exists(path("bad.txt")));
    EXPECT_NE(run("level-to-map", path("missing.txt"), path("missing.map")), 0);
    EXPECT_NE(run("wrong-mode", path("bad.map"), path("x")), 0);
}

}  // namespace
