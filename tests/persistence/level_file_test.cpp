/*
 * Tests the text level format: a first line of width, height and two bytes per cell separated by
 * semicolons, then alternating key and text lines that fill a map of cell texts. The helpers parse
 * lines directly or read fixtures from disk, then compare the tiles and texts and the text
 * levelText writes back. The fixture class gives each disk test its own temporary folder and
 * removes it afterwards.
 */
#include "persistence/level_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support_code/test_paths.h"

namespace {

constexpr uint8_t ROCK = 5;  // a tile kind byte as the file stores it

// The byte of cell (x, y) in layer 0 or 1.
uint8_t tileAt(const LevelData& level, uint32_t x, uint32_t y, int layer) {
    // Cells go row by row with both layer bytes side by side: in a 3-wide level, cell (1, 2) in
    // layer 1 is at (2*3+1)*2+1 = 15.
    return level.tiles[(static_cast<size_t>(y) * level.W + x) * 2 + layer];
}

LevelData parse(const std::vector<std::string>& lines, bool* ok = nullptr) {
    LevelData level;
    // Passing false means the tile line sets the size and tiles; the success flag reaches the
    // caller only when it passes a pointer.
    bool result = parseLevelLines(level, lines, false, "test");
    if (ok) *ok = result;
    return level;
}

std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class LevelFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming the folder after the running test keeps tests apart, and TearDown removes it
        // whether or not the test passed.
        folder = std::filesystem::temp_directory_path() /
                 ("runeglade_level_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    std::filesystem::path folder;
};

TEST(LevelFile, PathIsTheDecimalRoomNumber) {
    EXPECT_EQ(levelPath(0), "build data/levels/0.txt");
    EXPECT_EQ(levelPath(10), "build data/levels/10.txt");
    EXPECT_EQ(levelPath(100), "build data/levels/100.txt");
    EXPECT_EQ(levelPath(255), "build data/levels/255.txt");
}

TEST(LevelFile, OneRockCellReadsAndWritesBackExactly) {
    LevelData level = parse({"1;1;5;0;"});
    ASSERT_EQ(level.W, 1u);
    ASSERT_EQ(level.H, 1u);
    EXPECT_EQ(tileAt(level, 0, 0, 0), ROCK);
    EXPECT_EQ(tileAt(level, 0, 0, 1), 0);
    EXPECT_EQ(levelText(level), "1;1;5;0;");
}

TEST(LevelFile, ShortTileLineLeavesTheRestZero) {
    // Four cells need eight bytes but only four are given, so the first two cells get 1,0 and 1,0
    // and the rest stay 0.
    LevelData level = parse({"2;2;1;0;1;0;"});
    ASSERT_EQ(level.W, 2u);
    ASSERT_EQ(level.H, 2u);
    EXPECT_EQ(level.tiles, (std::vector<uint8_t>{1, 0, 1, 0, 0, 0, 0, 0}));
}

TEST(LevelFile, MalformedTileValuesReadAsZeroAndExtrasAreIgnored) {
    LevelData level;
    ASSERT_TRUE(readLevelFile(level, fixturePath("levels/bad_values.txt"), false));
    // "1;x;;0;99999;1;7;8;9;": a word and a gap read 0, a value above 255 keeps its low byte.
    EXPECT_EQ(level.tiles, (std::vector<uint8_t>{1, 0, 0, 0, 159, 1}));
}

TEST(LevelFile, BackslashHidesASeparatorInTheTileLine) {
    // The escaped separator keeps "7\;9" one field, which reads as 7, so the next field 3 fills
    // layer 1.
    LevelData level = parse({"1;1;7\\;9;3;"});
    EXPECT_EQ(level.tiles, (std::vector<uint8_t>{7, 3}));
}

TEST(LevelFile, CellTextsKeepSeparatorsAndBackslashesAndEmptyOnesAreDropped) {
    // Both pairs are read, even the empty text of key 2; levelText leaves that empty text out and
    // keeps the escapes in the other text as written.
    LevelData level = parse({"2;1;22;0;1;16;", "0", "a\\;b\\\\c;d", "2", ""});
    ASSERT_EQ(level.tileData.size(), 2u);
    EXPECT_EQ(level.tileData[0], "a\\;b\\\\c;d");
    EXPECT_EQ(level.tileData[2], "");
    EXPECT_EQ(levelText(level), "2;1;22;0;1;16;\n0\na\\;b\\\\c;d");
}

TEST(LevelFile, KeysAreWrittenInAscendingOrderAndLaterDuplicatesWin) {
    // Key 0 appears twice and the later "first" replaces "old"; writing puts key 0 before key 2
    // whatever the file order.
    LevelData level = parse({"2;1;0;0;0;0;", "2", "second", "0", "old", "0", "first"});
    EXPECT_EQ(levelText(level), "2;1;0;0;0;0;\n0\nfirst\n2\nsecond");
}

TEST(LevelFile, KeyLinesReadLikeCIntegers) {
    struct Case { const char* line; uint32_t key; };
    // 0x reads as hex and a leading 0 as octal, leading spaces are skipped, trailing text is
    // ignored, non-numbers and empty lines read 0, and -1 wraps to the largest 32-bit value.
    for (Case c : {Case{"12", 12}, Case{"0x10", 16}, Case{"010", 8}, Case{"  7 trailing", 7}, Case{"words", 0}, Case{"", 0},
                   Case{"-1", 0xFFFFFFFFu}}) {
        LevelData level = parse({"1;1;0;0;", c.line, "text"});
        ASSERT_EQ(level.tileData.size(), 1u) << c.line;
        EXPECT_EQ(level.tileData.begin()->first, c.key) << c.line;
    }
}

TEST(LevelFile, MissingOrEmptyFileGivesAnEmptyRoomAndAMessage) {
    for (std::string path : {fixturePath("levels/no_such_file.txt"), fixturePath("levels/empty.txt")}) {
        LevelData level;
        // The room starts as 3x3 with a text, so the checks below show that a failed read clears
        // both.
        level.resizeTiles(3, 3);
        level.tileData[0] = "old";
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(readLevelFile(level, path, false));
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("level file " + path + " has no tile line; the room is empty\n"), std::string::npos) << out;
        EXPECT_EQ(level.W, 0u);
        EXPECT_EQ(level.H, 0u);
        EXPECT_TRUE(level.tiles.empty());
        EXPECT_TRUE(level.tileData.empty());
    }
}

TEST(LevelFile, UnusableSizesGiveAnEmptyRoom) {
    // Zero width or height, non-numeric or empty sizes and a 100000 by 100000 room are all refused
    // with a message and leave a 0 by 0 room.
    for (const char* line : {"0;5;", "5;0;", "words", ";;;", "100000;100000;1;"}) {
        ::testing::internal::CaptureStdout();
        bool ok = true;
        LevelData level = parse({line}, &ok);
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(ok) << line;
        EXPECT_FALSE(out.empty()) << line;
        EXPECT_EQ(level.W, 0u) << line;
        EXPECT_EQ(level.H, 0u) << line;
        EXPECT_TRUE(level.tiles.empty()) << line;
    }
}

TEST(LevelFile, KeepTilesReplacesOnlyTheTexts) {
    LevelData level = parse({"1;1;5;0;", "0", "old"});
    // With keepTiles true the 2x2 tile line is ignored and the 1x1 rock stays, while the text map
    // is replaced, dropping key 0.
    EXPECT_TRUE(parseLevelLines(level, {"2;2;1;1;1;1;1;1;1;1;", "4", "new"}, true, "test"));
    EXPECT_EQ(level.W, 1u);
    EXPECT_EQ(tileAt(level, 0, 0, 0), ROCK);
    EXPECT_EQ(level.tileData.size(), 1u);
    EXPECT_EQ(level.tileData[4], "new");
    // Without a tile line at all the tiles stay too.
    EXPECT_TRUE(parseLevelLines(level, {}, true, "test"));
    EXPECT_EQ(level.W, 1u);
    EXPECT_TRUE(level.tileData.empty());
}

TEST(LevelFile, CarriageReturnsAndAnUnpairedLastKeyAreDropped) {
    LevelData crlf;
    ASSERT_TRUE(readLevelFile(crlf, fixturePath("levels/crlf.txt"), false));
    EXPECT_EQ(crlf.tiles, (std::vector<uint8_t>{22, 0, 1, 16}));
    EXPECT_EQ(crlf.tileData, (std::map<uint32_t, std::string>{{0, "hello"}}));
    LevelData unpaired;
    ASSERT_TRUE(readLevelFile(unpaired, fixturePath("levels/unpaired_last_key.txt"), false));
    EXPECT_EQ(unpaired.tileData, (std::map<uint32_t, std::string>{{0, "hello"}}));
    // A text ending in a carriage return before its CR LF line end once read
    // with the return and lost it on the next write and read.
    LevelData endingInCr;
    ASSERT_TRUE(readLevelFile(endingInCr, fixturePath("levels/text_ending_in_cr.txt"), false));
    EXPECT_EQ(endingInCr.tileData, (std::map<uint32_t, std::string>{{0, "a"}}));
}

TEST_F(LevelFileOnDisk, WriteThenReadGivesTheSameLevelAndBytes) {
    LevelData level;
    level.resizeTiles(3, 2);
    // Each byte is i*40 cut to 8 bits, so i = 7 gives 280 - 256 = 24, the eighth value in the
    // expected line.
    for (size_t i = 0; i < level.tiles.size(); i++) level.tiles[i] = static_cast<uint8_t>(i * 40);
    level.tileData = {{0, "note ; with \\ marks"}, {4, "rrdd"}, {7, "odd key kept"}, {9, ""}};
    writeLevelFile(level, path("3.txt"));
    EXPECT_EQ(fileText(path("3.txt")), "3;2;0;40;80;120;160;200;240;24;64;104;144;184;\n0\nnote ; with \\ marks\n4\nrrdd\n7\nodd key kept");

    LevelData again;
    ASSERT_TRUE(readLevelFile(again, path("3.txt"), false));
    EXPECT_EQ(again.W, 3u);
    EXPECT_EQ(again.H, 2u);
    EXPECT_EQ(again.tiles, level.tiles);
    // The empty text under key 9 is not written, so it is removed before comparing with what was
    // read back.
    level.tileData.erase(9);
    EXPECT_EQ(again.tileData, level.tileData);
    writeLevelFile(again, path("again.txt"));
    EXPECT_EQ(fileText(path("again.txt")), fileText(path("3.txt")));
}

TEST_F(LevelFileOnDisk, UnwritableFileIsReportedAndNothingElseHappens) {
    LevelData level = parse({"1;1;5;0;"});
    ::testing::internal::CaptureStdout();
    // The folder "no folder" is never created, so opening fails and exactly one message line is
    // printed.
    writeLevelFile(level, path("no folder/1.txt"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Couldn't save file " + path("no folder/1.txt") + "\n");
}

}  // namespace
