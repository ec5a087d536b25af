// The game scene as the player sees it, through the simulator's screenshots
// of small rooms (960 x 540, post-processing and particles off, so one 20-pixel sprite
// covers its 2 x 2 board cells pixel for pixel): the board fills the left
// square, a wall, the player and a star land where the state puts them, the
// zoomed camera stops at the board's edges, and fog covers what lies under it.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support_code/pictures.h"
#include "support_code/room_maps.h"

namespace {

constexpr int ROOM = 201;

// How many opaque pixels of `image`, drawn `scale` times enlarged with its
// top-left corner at (left, top), differ from the screenshot.
int mismatches(const Picture& shot, const Picture& image, int left, int top, int scale = 1) {
    int wrong = 0;
    for (unsigned j = 0; j < image.height; j++) {
        for (unsigned i = 0; i < image.width; i++) {
            const std::array<int, 4> expected = image.at(i, j);
            if (expected[3] != 255) continue;
            for (int sy = 0; sy < scale; sy++) {
                for (int sx = 0; sx < scale; sx++) {
                    const std::array<int, 4> seen = shot.at(static_cast<unsigned>(left + static_cast<int>(i) * scale + sx),
                                                            static_cast<unsigned>(top + static_cast<int>(j) * scale + sy));
                    bool same = true;
                    for (int k = 0; k < 3; k++) same = same && std::abs(seen[k] - expected[k]) <= 2;
                    wrong += same ? 0 : 1;
                }
            }
        }
    }
    return wrong;
}

int opaquePixels(const Picture& image) {
    int count = 0;
    for (unsigned j = 0; j < image.height; j++)
        for (unsigned i = 0; i < image.width; i++) count += image.at(i, j)[3] == 255 ? 1 : 0;
    return count;
}

// A lone wall, a star and an orb around the player's start; every level cell
// is 20 x 20 pixels. The map's '@' (the home point) is level cell (13, 13).
const std::vector<std::string> YARD = {
    "#########",
    "#.......#",
    "#.......#",
    "#..#.*..#",
    "#...@...#",
    "#.......#",
    "#......1#",
    "#########",
};

class BoardScene : public testing::Test {
protected:
    void SetUp() override {
        linkDrawingData(data);
    }

    // Plays `moves` in the room drawn by `rows` and returns the screenshot.
    Picture shoot(const std::vector<std::string>& rows, const std::string& moves, std::vector<std::string> extra = {}) {
        data.writeRoom(ROOM, roomFileFromMap(rows));
        const std::string file = (data.path() / "shot.png").string();
        std::vector<std::string> arguments = {"--data", data.path().string(), "--room", std::to_string(ROOM),
                                              "--moves", moves, "--set", "post processing=0", "--set", "particles=0",
                                              "--frames", "30"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return simulatorScreenshot(data, arguments, file);
    }

    TempDataFolder data;
};

// Pixels of the board's bottom strip, where the hint bar slides in, that
// differ between two screenshots.
int bottomStripChanges(const Picture& a, const Picture& b) {
    int changed = 0;
    for (unsigned y = 505; y < 540; y++)
        for (unsigned x = 0; x < 540; x++) changed += a.at(x, y) != b.at(x, y) ? 1 : 0;
    return changed;
}

TEST_F(BoardScene, HintBarSlidesInOnlyOverAUsableObject) {
    // A note one level cell below the start, plain floor to its right.
    const std::vector<std::string> room = {
        "#####",
        "#.@.#",
        "#.n.#",
        "#####",
    };
    const Picture start = shoot(room, "", {"--frames", "60"});
    const Picture onFloor = shoot(room, "r", {"--frames", "60"});
    const Picture onNote = shoot(room, "d", {"--frames", "60"});
    EXPECT_EQ(bottomStripChanges(start, onFloor), 0) << "plain floor offers nothing to do";
    EXPECT_GT(bottomStripChanges(start, onNote), 540 * 20) << "standing on a note shows the hint bar";
}

TEST_F(BoardScene, BoardFillsTheLeftSquare) {
    const Picture shot = shoot(YARD, "");
    ASSERT_EQ(shot.width, 960u);
    ASSERT_EQ(shot.height, 540u);
    // Every cell of the square shows board (never the black of the clear).
    int black = 0;
    for (unsigned y = 5; y < 540; y += 10)
        for (unsigned x = 5; x < 540; x += 10) {
            const std::array<int, 4> p = shot.at(x, y);
            black += p[0] + p[1] + p[2] == 0 ? 1 : 0;
        }
    EXPECT_EQ(black, 0);
    // Walls fill the room round the yard up to the square's corners: level
    // cells inside the mass of walls show the interior sprite in all four quarters.
    const Picture wall = gameImage("tile/wallInterior");
    EXPECT_EQ(mismatches(shot, wall, 20, 20), 0) << "near the top-left corner";
    EXPECT_EQ(mismatches(shot, wall, 500, 500), 0) << "near the bottom-right corner";
}

TEST_F(BoardScene, WallPlayerAndStarLandWhereTheStateSays) {
    struct Case {
        const char* moves;
        int playerLeft, playerTop;
        const char* player;
    } cases[] = {
        {"", 260, 260, "player/playerF"},
        {"d", 260, 280, "player/playerF"},
        {"ll", 220, 260, "player/playerL"},
    };
    for (const Case& c : cases) {
        const Picture shot = shoot(YARD, c.moves);
        // Map cell (3, 3) is level cell (12, 12): a lone wall shows the whole wall sprite.
        EXPECT_EQ(mismatches(shot, gameImage("tile/wall"), 240, 240), 0) << c.moves;
        EXPECT_EQ(mismatches(shot, gameImage("tile/star"), 280, 240), 0) << c.moves;
        EXPECT_EQ(mismatches(shot, gameImage("tile/orbKey"), 320, 300), 0) << c.moves;
        EXPECT_EQ(mismatches(shot, gameImage(c.player), c.playerLeft, c.playerTop), 0) << c.moves;
    }
}

TEST_F(BoardScene, ZoomedCameraStopsAtTheBoardEdges) {
    // Zoomed by two a level cell is 40 pixels. The player walks to the outer
    // wall; the camera would centre it, but the board's edge stays on the
    // square's edge, so the wall is drawn at the very border of the square.
    struct Case {
        const char* moves;
        int playerLeft, playerTop;  // pixels of the player's top-left corner
        int wallLeft, wallTop;      // an outer wall cell seen at the border
    } cases[] = {
        {"llllllllllll", 40, 250, 0, 250},
        {"uuuuuuuuuuuu", 250, 40, 250, 0},
        {"rrrrrrrrrrrr", 460, 250, 500, 250},
        {"dddddddddddd", 250, 460, 250, 500},
    };
    // A wall column's cells join up and down, a wall row's left and right.
    const Picture column = gameImage("tile/wallVertical");
    const Picture row = gameImage("tile/wallHorizontal");
    for (const Case& c : cases) {
        const Picture shot = shoot(openRoomMap(), c.moves, {"--zoom"});
        const std::string facing = c.moves[0] == 'l' ? "L" : c.moves[0] == 'r' ? "R" : c.moves[0] == 'u' ? "B" : "F";
        EXPECT_EQ(mismatches(shot, gameImage("player/player" + facing), c.playerLeft, c.playerTop, 2), 0) << c.moves;
        const bool sideways = c.moves[0] == 'l' || c.moves[0] == 'r';
        EXPECT_EQ(mismatches(shot, sideways ? column : row, c.wallLeft, c.wallTop, 2), 0)
            << c.moves << ": the outer wall is not at the border";
        const std::array<int, 4> corner = shot.at(static_cast<unsigned>(c.wallLeft + 1), static_cast<unsigned>(c.wallTop + 1));
        EXPECT_NE(corner[0] + corner[1] + corner[2], 0) << c.moves << ": black shows past the board";
    }
}

TEST_F(BoardScene, FogCoversObjectsButNotThePlayer) {
    const Picture clear = shoot(YARD, "");
    const Picture fogged = shoot(YARD, "", {"--fog"});
    const Picture orb = gameImage("tile/orbKey");
    EXPECT_EQ(mismatches(clear, orb, 320, 300), 0);
    // The orb lies beyond the player's fog-clearing radius: fog hides it
    // (a fog pixel may happen to share an orb pixel's colour).
    EXPECT_GT(mismatches(fogged, orb, 320, 300), opaquePixels(orb) * 9 / 10);
    // The player is drawn over the fog layer; the star cleared its own fog.
    EXPECT_EQ(mismatches(fogged, gameImage("player/playerF"), 260, 260), 0);
    EXPECT_EQ(mismatches(fogged, gameImage("tile/star"), 280, 240), 0);
}

TEST_F(BoardScene, PostProcessedPictureShowsTheSameBoard) {
    const Picture plain = shoot(YARD, "");
    const Picture bloomed = shoot(YARD, "", {"--set", "post processing=1"});
    ASSERT_EQ(bloomed.width, plain.width);
    // The glow brightens and softens, but every part of the board stays where
    // it was: the average difference per channel is small, yet not zero.
    long total = 0;
    for (unsigned y = 0; y < 540; y++)
        for (unsigned x = 0; x < 540; x++) {
            const std::array<int, 4> a = plain.at(x, y), b = bloomed.at(x, y);
            for (int k = 0; k < 3; k++) total += std::abs(a[k] - b[k]);
        }
    const double mean = static_cast<double>(total) / (540.0 * 540.0 * 3.0);
    EXPECT_GT(mean, 0.0);
    EXPECT_LT(mean, 10.0);
}

TEST_F(BoardScene, PictureHasTheAskedSize) {
    const Picture shot = shoot(YARD, "", {"--size", "480x270"});
    EXPECT_EQ(shot.width, 480u);
    EXPECT_EQ(shot.height, 270u);
}

}  // namespace
