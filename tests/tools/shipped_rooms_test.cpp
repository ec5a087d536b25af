// The game's own rooms, as the build converts them: every room starts at rest
// (no rock falls on the first turn), its home point and start cell are free,
// the ending's walk has a clear way out, every note names a page whose text
// fits, and every trophy names a set of trophy spells.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_manager.h"
#include "game/level.h"
#include "game/note.h"
#include "game/room_entry.h"
#include "game/tile_kind.h"
#include "note_pages.h"
#include "persistence/level_file.h"
#include "support_code/test_paths.h"

namespace {

// One parameter for the room tests: the room number used by enterRoom and levelPath, and the start
// in board cells.
struct ShippedRoom {
    int number;
    int startX, startY;  // board cell where the player appears
};

// Where each room's player appears (the home point is (26, 26) in every room
// but the ending, whose home point lies higher up).
const ShippedRoom ROOMS[] = {{0, 4, 48}, {1, 26, 26}, {4, 26, 44}, {5, 26, 26}};
// Only this room also gets the check for a straight walk down from its start.
constexpr int ENDING_ROOM = 5;

// Reads a whole file; a file that cannot be opened gives an empty string, which the parser that
// receives it then has to reject.
std::string fileText(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A cell blocks walking when its ground is void, is not a known tile kind, or the player reports
// it blocked.
bool blocksWalking(GameManager& game, int x, int y) {
    const uint8_t ground = game.level.tileAt(x, y, 0);
    return ground == TILE_VOID || ground >= TILE_KIND_COUNT || game.player.isBlockedAt(x, y);
}

class ShippedRoomTest : public ::testing::TestWithParam<ShippedRoom> {
protected:
    // The real palette and note font are parsed once for every room parameter and kept in the
    // static members below.
    static void SetUpTestSuite() {
        std::vector<std::string> errors;
        ASSERT_TRUE(palette.parse("palette.txt", fileText(sourcePath("assets/palette.txt")), errors));
        ASSERT_TRUE(font.parse("note_font.txt", fileText(sourcePath("assets/note_font.txt")), errors));
    }
    static Palette palette;
    static NoteFont font;
};
Palette ShippedRoomTest::palette;
NoteFont ShippedRoomTest::font;

}  // namespace

TEST_P(ShippedRoomTest, StartsAtRestWithFreeHomeAndStartAndReadableNotes) {
    const ShippedRoom room = GetParam();
    // Static, so all four parameters enter their rooms into the same level and game rather than
    // fresh ones.
    static Level level;
    static GameManager game(level);
    ASSERT_TRUE(enterRoom(game, static_cast<uint8_t>(room.number), false, true));
    // Rooms are 54 by 54 board cells, which is 27 by 27 level cells.
    ASSERT_EQ(level.W, 54u);
    ASSERT_EQ(level.H, 54u);

    // The home point is in level cells; for home (13, 13) this walks board cells 26..27 in both
    // directions.
    for (int x = 2 * game.homeX; x < 2 * game.homeX + 2; ++x)
        for (int y = 2 * game.homeY; y < 2 * game.homeY + 2; ++y) {
            const uint8_t ground = level.tileAt(x, y, 0);
            EXPECT_TRUE(ground == TILE_EMPTY || ground == TILE_HOME_SYMBOL) << "home cell " << x << ", " << y;
            GameObject* object = game.objectAt(x, y);
            // A note may sit on the home cell; any other object fails.
            EXPECT_TRUE(!object || object->kind == TILE_NOTE) << "object on the home cell " << x << ", " << y;
        }

    game.player.placeAt(room.startX, room.startY);
    EXPECT_FALSE(blocksWalking(game, room.startX, room.startY)) << "start cell";
    if (room.number == ENDING_ROOM) {
        // For the ending, start (26, 26) needs every cell in column 26 from row 26 down to row 53
        // to be walkable.
        for (int y = room.startY; y < static_cast<int>(level.H); ++y)
            EXPECT_FALSE(blocksWalking(game, room.startX, y)) << "the ending's walk is blocked at row " << y;
    }

    // Rock positions are recorded in object order, then one fall step runs, and the rocks are
    // compared in that same order.
    std::vector<std::pair<int, int>> rocks;
    for (const auto& object : game.objects)
        if (object->kind == TILE_ROCK) rocks.emplace_back(object->x, object->y);
    game.player.fallRocks();
    std::size_t rock = 0;
    for (const auto& object : game.objects) {
        if (object->kind != TILE_ROCK) continue;
        EXPECT_EQ(std::make_pair(object->x, object->y), rocks[rock]) << "a rock falls on the first turn";
        ++rock;
    }

    for (const auto& object : game.objects) {
        if (object->kind != TILE_NOTE) continue;
        // A note's text names its page file under assets/notes.
        const std::string& name = static_cast<const Note&>(*object).text;
        const std::string path = sourcePath("assets/notes/" + name + ".txt");
        std::ifstream page(path);
        ASSERT_TRUE(page.good()) << "the note at " << object->x << ", " << object->y << " names no page: " << name;
        Image image;
        std::vector<std::string> errors;
        EXPECT_TRUE(renderNotePage(path, fileText(path), font, palette, image, errors)) << errors.front();
    }
}

TEST_P(ShippedRoomTest, TrophiesNameTrophySpells) {
    Level level;
    // Reads the raw level file instead of entering the room, so the trophy data is seen as
    // written.
    ASSERT_TRUE(readLevelFile(level, levelPath(static_cast<uint8_t>(GetParam().number)), false));
    const std::set<std::string> trophySpells = {"Key", "Fire", "Flip", "Size", "Flower", "Bush", "Bee", "Goat"};
    for (const auto& [key, text] : level.tileData) {
        if (level.tiles[key] != TILE_TROPHY) continue;
        ASSERT_FALSE(text.empty());
        // Requiring a trailing ';' means "Key;Fire;" splits into exactly "Key" and "Fire"; any
        // empty name, as in ";;", fails the set check.
        ASSERT_EQ(text.back(), ';') << text;
        std::istringstream names(text);
        for (std::string name; std::getline(names, name, ';');)
            EXPECT_TRUE(trophySpells.count(name)) << "not a trophy spell: \"" << name << "\" in " << text;
    }
}

// The trophy room before any run is finished: every trophy is locked and
// solid, yet the hole and the exit are reached from the home point.
TEST(TrophyRoom, HoleAndExitAreReachedWithEveryTrophyLocked) {
    Level level;
    // Level 1 is the trophy room, read raw, so coordinates here are level cells.
    ASSERT_TRUE(readLevelFile(level, levelPath(1), false));
    const int w = static_cast<int>(level.W), h = static_cast<int>(level.H);
    auto open = [&](int x, int y) {
        // Tiles hold two layers per cell, side by side, so index (y * w + x) * 2 is the ground
        // layer.
        const uint8_t kind = level.tiles[(y * w + x) * 2];
        return !isBlockingTile(kind) && kind != TILE_TROPHY && kind < TILE_KIND_COUNT;
    };
    std::vector<bool> seen(static_cast<std::size_t>(w * h), false);
    // Level cell (13, 13) is the home point (26, 26) in board cells.
    std::vector<std::pair<int, int>> todo = {{13, 13}};
    seen[13 * w + 13] = true;
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            // A cell is marked when it is pushed, so each cell enters the stack at most once.
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx] || !open(nx, ny)) continue;
            seen[ny * w + nx] = true;
            todo.emplace_back(nx, ny);
        }
    }
    int holes = 0, exits = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t kind = level.tiles[(y * w + x) * 2];
            if (kind != TILE_END && kind != TILE_EXIT) continue;
            (kind == TILE_END ? holes : exits) += 1;
            // Only the hole (TILE_END) and the exit are checked; each must be reachable, and
            // exactly one of each must exist.
            EXPECT_TRUE(seen[y * w + x]) << "cell " << x << ", " << y << " cannot be reached";
        }
    EXPECT_EQ(holes, 1);
    EXPECT_EQ(exits, 1);
}

INSTANTIATE_TEST_SUITE_P(Rooms, ShippedRoomTest, ::testing::ValuesIn(ROOMS),
                         [](const ::testing::TestParamInfo<ShippedRoom>& info) {
                             // Gives each instance a name like "room4", so a failure names its
                             // room.
                             return "room" + std::to_string(info.param.number);
                         });
