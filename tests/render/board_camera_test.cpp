// The board view: where the zoomed camera heads, how it eases towards there
// outside its dead zone, and the clamp that keeps the 540-pixel square
// covered by the board whatever the camera does.
#include <gtest/gtest.h>

#include <cmath>

#include "render/camera.h"

namespace {

constexpr uint32_t BOARD = 54;  // a 27 x 27 room at board resolution
constexpr float SPEED = 0.003f;
constexpr float DEAD_ZONE = 0.2f;

TEST(BoardCamera, TargetKeepsTwelveCellsFromEveryEdge) {
    struct Case {
        float player;
        float target;
    } cases[] = {{0, 12}, {4, 12}, {12, 12}, {13, 13}, {30, 30}, {42, 42}, {50, 42}, {52, 42}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(cameraTarget(c.player, BOARD), c.target) << c.player;
}

TEST(BoardCamera, StepEasesTowardsTheTargetAlongTheLine) {
    // 10 cells away along (0.6, 0.8); after 100 ms 10 * exp(-0.3) remain.
    float x = 0, y = 0;
    stepCamera(x, y, 6, 8, 100, SPEED, DEAD_ZONE);
    const float remaining = 10.0f * std::exp(-0.3f);
    EXPECT_NEAR(x, 6 - 0.6f * remaining, 1e-4);
    EXPECT_NEAR(y, 8 - 0.8f * remaining, 1e-4);

    // No time, no movement.
    x = 0, y = 0;
    stepCamera(x, y, 6, 8, 0, SPEED, DEAD_ZONE);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 0);
}

TEST(BoardCamera, StepStopsAtTheDeadZone) {
    // A long frame never takes the camera closer than the dead zone ...
    float x = 0, y = 0;
    stepCamera(x, y, 10, 0, 100000, SPEED, DEAD_ZONE);
    EXPECT_NEAR(x, 10 - DEAD_ZONE, 1e-4);
    EXPECT_FLOAT_EQ(y, 0);
    // ... and inside it (or exactly on it) the camera stays where it is.
    for (float offset : {0.0f, 0.1f, DEAD_ZONE}) {
        x = 5, y = 5;
        stepCamera(x, y, 5 + offset, 5, 100, SPEED, DEAD_ZONE);
        EXPECT_FLOAT_EQ(x, 5) << offset;
        EXPECT_FLOAT_EQ(y, 5) << offset;
    }
}

TEST(BoardCamera, ClampKeepsTheSquareCovered) {
    struct Case {
        float in[6];
        float translation[2];  // m02, m12 after the clamp
    } cases[] = {
        {{1, 0, 0, 0, 1, 0}, {0, 0}},            // the whole board: unchanged
        {{2, 0, 0.3f, 0, 2, 0.2f}, {0, 0}},      // gap at the left and top
        {{2, 0, -1.5f, 0, 2, -1.2f}, {-1, -1}},  // gap at the right and bottom
        {{2, 0, -0.5f, 0, 2, -0.25f}, {-0.5f, -0.25f}},
    };
    for (const Case& c : cases) {
        float m[6];
        std::copy(c.in, c.in + 6, m);
        clampToSquare(m);
        EXPECT_FLOAT_EQ(m[2], c.translation[0]);
        EXPECT_FLOAT_EQ(m[5], c.translation[1]);
        EXPECT_FLOAT_EQ(m[0], c.in[0]);
        EXPECT_FLOAT_EQ(m[4], c.in[4]);
    }
}

TEST(BoardCamera, UnzoomedViewIsTheWholeBoardInCellUnits) {
    float m[6];
    boardViewMatrix(m, false, 30, 7, 2, 2, BOARD, 40);
    const float expected[6] = {1.0f / BOARD, 0, 0, 0, 1.0f / 40, 0};
    for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(m[i], expected[i]) << i;
}

TEST(BoardCamera, ZoomedViewCentresTheFocusUnlessAnEdgeWouldShow) {
    struct Case {
        float cameraX, cameraY;
        float left, top;  // where the board's top-left corner lands, world units
    } cases[] = {
        {26, 26, 0.5f - 2 * 27.0f / BOARD, 0.5f - 2 * 27.0f / BOARD},  // focus in the middle
        {12, 26, 0, 0.5f - 2 * 27.0f / BOARD},                       // near the left: the edge stays put
        {2, 2, 0, 0},
        {50, 52, -1, -1},  // near the right and bottom
    };
    for (const Case& c : cases) {
        float m[6];
        boardViewMatrix(m, true, c.cameraX, c.cameraY, 2, 2, BOARD, BOARD);
        EXPECT_FLOAT_EQ(m[0], 2.0f / BOARD);
        EXPECT_FLOAT_EQ(m[4], 2.0f / BOARD);
        EXPECT_FLOAT_EQ(m[1], 0);
        EXPECT_FLOAT_EQ(m[3], 0);
        EXPECT_NEAR(m[2], c.left, 1e-6) << c.cameraX;
        EXPECT_NEAR(m[5], c.top, 1e-6) << c.cameraY;
    }
}

// A board wider than it is high (the editor makes such rooms): each axis is
// scaled and followed by its own side of the board, never the other's.
TEST(BoardCamera, NonSquareBoardScalesEachAxisByItsOwnSide) {
    constexpr uint32_t W = 80, H = 40;
    const float cameraX = 30, cameraY = 15, size = 2;
    float m[6];
    boardViewMatrix(m, true, cameraX, cameraY, size, size, W, H);
    EXPECT_FLOAT_EQ(m[0], 2.0f / W);
    EXPECT_FLOAT_EQ(m[4], 2.0f / H);
    // The focus (camera + half the player) is mapped to the middle of the square.
    EXPECT_NEAR(m[0] * (cameraX + size / 2) + m[2], 0.5f, 1e-6);
    EXPECT_NEAR(m[4] * (cameraY + size / 2) + m[5], 0.5f, 1e-6);
    // Unzoomed, each side of the board fills its side of the square.
    boardViewMatrix(m, false, cameraX, cameraY, size, size, W, H);
    EXPECT_FLOAT_EQ(m[0] * W, 1.0f);
    EXPECT_FLOAT_EQ(m[4] * H, 1.0f);
}

}  // namespace
