// Objects and the player drawn on a real GL context: the sprite lands on the
// object's cells, turned upside down while the world is flipped (a switch is
// mirrored instead), the player's outline lights up one input before a cast,
// and a tiny player in a locked gate is drawn behind its bars.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/tile_kind.h"
#include "render/board_canvas.h"
#include "render/render_state.h"
#include "render/shaders.h"
#include "support_code/gl_test_context.h"
#include "support_code/pictures.h"
#include "support_code/test_room.h"

namespace {

using Rgba = std::array<int, 4>;

constexpr int CELL = 10;  // virtual pixels per board cell: a 20-pixel sprite covers 2 x 2 cells 1:1

// How a sprite's pixel (i, j) maps onto the screen.
enum class Turn { None, Half, Mirror };

// Compares every opaque pixel of `image` with the screen, the image's
// top-left corner at virtual pixel (left, top); returns the mismatches.
int mismatches(const Picture& image, int left, int top, Turn turn) {
    int wrong = 0;
    for (unsigned j = 0; j < image.height; ++j) {
        for (unsigned i = 0; i < image.width; ++i) {
            unsigned si = turn == Turn::Half ? image.width - 1 - i : i;
            unsigned sj = turn == Turn::None ? j : image.height - 1 - j;
            Rgba expected = image.at(si, sj);
            if (expected[3] != 255) continue;
            Rgba seen = readPixel(left + static_cast<int>(i), top + static_cast<int>(j));
            for (int k = 0; k < 3; ++k) wrong += std::abs(seen[k] - expected[k]) > 2;
        }
    }
    return wrong;
}

class ObjectDraw : public SharedGlContextTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl->ok()) << gl->output();
        bindTarget(TARGET_SCENE);
        useShader("Default");
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        setModelView(CELL / 540.0f, 0, 0, 0, CELL / 540.0f, 0);
    }
    RenderCanvas canvas;
};

TEST_F(ObjectDraw, PlayerAndObjectsDrawOnTheirCellsTurnedWhileFlipped) {
    TestRoom room({
        "......",
        "..@...",
        "....R.",
        "s.....",
    });
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        glClear(GL_COLOR_BUFFER_BIT);
        room.game.worldFlipped = flipped;
        for (const auto& object : room.game.objects) object->draw(canvas, 0);
        room.player().draw(canvas, 0);
        const Turn turn = flipped ? Turn::Half : Turn::None;
        // Facing down shows the back while the world is upside down.
        EXPECT_EQ(mismatches(gameImage(flipped ? "player/playerB" : "player/playerF"), 4 * CELL, 2 * CELL, turn), 0);
        EXPECT_EQ(mismatches(gameImage("tile/rock"), 8 * CELL, 4 * CELL, turn), 0);
        EXPECT_EQ(mismatches(gameImage("tile/switch"), 0, 6 * CELL, flipped ? Turn::Mirror : Turn::None), 0);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ObjectDraw, OutlineLightsUpOneInputBeforeACast) {
    TestRoom room({"@."});
    room.player().draw(canvas, 0);
    const Picture sprite = gameImage("player/playerF");
    ASSERT_EQ(mismatches(sprite, 0, 0, Turn::None), 0);
    room.unlock("Key");
    room.spell("Key").progress = 1;  // "lu": one input to go
    glClear(GL_COLOR_BUFFER_BIT);
    room.player().draw(canvas, 0);
    EXPECT_GT(mismatches(sprite, 0, 0, Turn::None), 0);
    // Every opaque pixel is lifted 30% of the way towards white.
    for (unsigned j = 0; j < sprite.height; ++j) {
        for (unsigned i = 0; i < sprite.width; ++i) {
            Rgba expected = sprite.at(i, j);
            if (expected[3] != 255) continue;
            Rgba seen = readPixel(static_cast<int>(i), static_cast<int>(j));
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(seen[k], 0.7 * expected[k] + 0.3 * 255, 2.5) << i << "," << j;
        }
    }
}

TEST_F(ObjectDraw, TinyPlayerInALockedGateIsDrawnBehindItsBars) {
    TestRoom room({"..", ".G"});
    room.player().tiny = 1;
    room.player().placeAt(2, 2);
    room.player().draw(canvas, 0);
    EXPECT_EQ(mismatches(gameImage("tile/gateLocked"), 2 * CELL, 2 * CELL, Turn::None), 0);
    // While the world is flipped the far half is the lower one; the bars
    // cover the gate's own level cell, mirrored as its tiles are.
    glClear(GL_COLOR_BUFFER_BIT);
    room.game.worldFlipped = true;
    room.player().placeAt(2, 3);
    room.player().draw(canvas, 0);
    EXPECT_EQ(mismatches(gameImage("tile/gateLocked"), 2 * CELL, 2 * CELL, Turn::Mirror), 0);
    room.game.worldFlipped = false;
    room.player().placeAt(2, 2);
    // A bee flies over the gate: no bars are drawn over it.
    glClear(GL_COLOR_BUFFER_BIT);
    room.player().form = FORM_BEE;
    room.player().draw(canvas, 0);
    EXPECT_GT(mismatches(gameImage("tile/gateLocked"), 2 * CELL, 2 * CELL, Turn::None), 0);
}

TEST_F(ObjectDraw, FlowerUnderThePlayerIsDimmed) {
    TestRoom room({"@f"});
    const Picture flower = gameImage("tile/flower");
    GameObject& open = *room.game.objects.at(0);  // at (2, 0), one cell
    GameObject& covered = *spawnObject(room.game, TILE_FLOWER, 1, 1);
    open.draw(canvas, 0);
    covered.draw(canvas, 0);
    int checked = 0;
    // Drawn at half size in its one cell: every other texel lands on a pixel.
    for (unsigned j = 0; j < flower.height; j += 2) {
        for (unsigned i = 0; i < flower.width; i += 2) {
            if (flower.at(i, j)[3] != 255) continue;
            const int x = static_cast<int>(i / 2), y = static_cast<int>(j / 2);
            Rgba plain = readPixel(2 * CELL + x, y);
            Rgba dimmed = readPixel(CELL + x, CELL + y);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(dimmed[k], 0.4 * 0.7 * plain[k], 2.5) << i << "," << j;
            checked += plain[0] + plain[1] + plain[2] > 0;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
