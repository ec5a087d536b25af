// The HUD drawn through the real programs into the scene target: the panel
// colour fills the right of the screen and nothing else, spell rows sit 40
// pixels apart with their names and tinted arrows, the ending room's top bar,
// the star counter scaled about its centre, and the hint bar at the bottom or
// hanging from the top. Two pictures are written to the build folder for a
// look: "hud.png" (spell rows) and "hud_hint.png" (the ending bar and a hint).
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <lodepng.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "render/game_scene.h"
#include "render/hud.h"
#include "render/render_state.h"
#include "render/shaders.h"
#include "render/text.h"
#include "support_code/gl_test_context.h"
#include "support_code/pictures.h"
#include "support_code/test_room.h"

namespace {

using Rgba = std::array<int, 4>;

bool dark(const Rgba& p) { return p[0] < 60 && p[1] < 60 && p[2] < 60; }
bool white(const Rgba& p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; }

const Rgba PANEL{140, 220, 140, 255};
const Rgba BLACK{0, 0, 0, 255};

// The scene target read back, with the measures the cases take of it.
struct Screen : Picture {
    // How many pixels of [x0, x1) x [y0, y1) have exactly this colour.
    int count(int x0, int y0, int x1, int y1, const Rgba& colour) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += at(x, y) == colour;
        return n;
    }
    // Pixels of the box whose channels pass the test.
    template <typename Test>
    int countIf(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(at(x, y));
        return n;
    }
    // The first and last columns, and rows, of [x0, x1) x [y0, y1) holding a
    // dark pixel.
    struct Span {
        int left, right, top, bottom;
        float centreX() const { return (left + right) * 0.5f; }
        float centreY() const { return (top + bottom) * 0.5f; }
    };
    Span darkSpan(int x0, int y0, int x1, int y1) const {
        Span span{x1, -1, y1, -1};
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (!dark(at(x, y))) continue;
                span = {std::min(span.left, x), std::max(span.right, x), std::min(span.top, y), std::max(span.bottom, y)};
            }
        }
        return span;
    }
    void save(const std::string& path) const { lodepng::encode(path, pixels, width, height); }
};

// The glyph images are uploaded once, into the suite's context.
class HudGl : public SharedGlContextTest {
protected:
    static void SetUpTestSuite() {
        SharedGlContextTest::SetUpTestSuite();
        if (gl->ok()) loadFonts();
    }
    static void TearDownTestSuite() {
        glyphTable = GlyphTable{};
        SharedGlContextTest::TearDownTestSuite();
    }
    void SetUp() override {
        ASSERT_TRUE(gl->ok()) << gl->output();
        ASSERT_EQ(renderState.display.offscreenWidth, 960u);
        frameView.frameDelta = 1000.0f;  // one frame settles every easing
        frameView.frameFraction = 60.0f;
        frameView.clockNow = 100000.0;
        bindTarget(TARGET_SCENE);
        useShader("Default");
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        frameView.frameDelta = 0.0f;
        frameView.frameFraction = 0.0f;
        frameView.clockNow = 0.0;
    }

    static Screen draw(GameManager& game) {
        glClear(GL_COLOR_BUFFER_BIT);
        const uint32_t program = renderState.currentProgram;
        const uint32_t views = renderState.viewCount;
        drawHud(game);
        EXPECT_EQ(renderState.currentProgram, program) << "the caller's program is restored";
        EXPECT_EQ(renderState.viewCount, views) << "the view stack is balanced";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return {readScene()};
    }

    static void show(TestRoom& room, const char* name) {
        SpellRecord& spell = room.spell(name);
        spell.unlocked = 1;
        spell.shown = 1;
    }

};

TEST_F(HudGl, PanelColourFillsTheRightOfTheScreenAndLeavesTheBoardAlone) {
    TestRoom room({"@."});
    room.game.starsRemaining = 3;
    room.game.viewRequests.starCounterScale = 1.0f;
    const Screen picture = draw(room.game);
    // The board square is untouched, up to its last column.
    EXPECT_EQ(picture.count(0, 0, 540, 540, BLACK), 540 * 540);
    // The panel covers x 540 to 960 at full height; with no spell shown only
    // the star counter's letters (rows 500 to 520) break it.
    EXPECT_EQ(picture.count(540, 0, 960, 495, PANEL), 420 * 495);
    EXPECT_EQ(picture.count(540, 525, 960, 540, PANEL), 420 * 15);
    EXPECT_GT(picture.countIf(552, 500, 800, 520, dark), 100) << "\"Remaining stars: 3\" in black";
    EXPECT_EQ(picture.countIf(540, 500, 552, 520, dark), 0) << "inside the margin";
}

TEST_F(HudGl, SpellRowsShowNamesAndArrowsTintedByTheEnteredProgress) {
    TestRoom room({"@."});
    show(room, "Key");   // "lu", row 2
    show(room, "Home");  // "urrd", row 1, just cast
    show(room, "Fog");   // 11 codes, row 8
    show(room, "Bee");   // 16 codes, row 9
    room.spell("Key").shownProgress = 1;
    SpellRecord& home = room.spell("Home");
    home.progress = home.shownProgress = 4;
    const Screen picture = draw(room.game);
    picture.save("hud.png");

    // Names: 20 pixels tall from y = 30 + 40 * row, at x = 540 + 12; black
    // while incomplete, white on the cast.
    EXPECT_GT(picture.countIf(552, 110, 600, 130, dark), 30) << "Key";
    EXPECT_EQ(picture.countIf(552, 110, 600, 130, white), 0) << "Key";
    EXPECT_GT(picture.countIf(552, 70, 620, 90, white), 30) << "Home";
    // The rows of Cancel (0) and of the spells not shown keep their place, empty.
    for (int row : {0, 3, 4, 5, 6, 7}) {
        const int top = 30 + 40 * row;
        EXPECT_EQ(picture.count(540, top, 960, top + 25, PANEL), 420 * 25) << "row " << row;
    }

    // Icons: 20 pixels from x = 540 + 12 + 20 + 4 * 20 = 652 and y = 35 + 40 * row;
    // the centre of an arrow is white in the image, so it shows the tint.
    const auto iconCentre = [&](int row, int index, int shift = 0) {
        return picture.at(652 + 20 * (index + shift) + 10, 35 + 40 * row + 10);
    };
    const Rgba bright{255, 255, 51, 255}, grey{102, 102, 102, 255};
    EXPECT_EQ(iconCentre(2, 0), bright) << "Key's first code, entered";
    EXPECT_EQ(iconCentre(2, 1), grey) << "Key's second code, still to come";
    EXPECT_EQ(picture.count(652 + 40, 115, 960, 135, PANEL), (960 - 692) * 20) << "nothing after Key's two codes";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(iconCentre(1, i), bright) << "Home, code " << i;

    // An 11-code sequence starts at the usual place; a 16-code one an icon earlier.
    EXPECT_EQ(iconCentre(8, 0), grey);
    EXPECT_EQ(picture.count(632, 355, 652, 375, PANEL), 400) << "nothing left of Fog's first code";
    EXPECT_EQ(iconCentre(9, 0, -1), grey);
    EXPECT_EQ(picture.count(612, 395, 632, 415, PANEL), 400) << "nothing left of Bee's first code";
}

TEST_F(HudGl, EndingRoomTopBarSpansTheScreenUnderThePanel) {
    TestRoom room({"@."});
    room.game.endingBanner = true;
    Screen picture = draw(room.game);
    const Rgba bar{39, 131, 57, 255};
    EXPECT_EQ(picture.count(0, 0, 540, 160, bar), 540 * 160);
    EXPECT_EQ(picture.count(0, 160, 540, 540, BLACK), 540 * 380);
    EXPECT_EQ(picture.count(540, 0, 960, 25, PANEL), 420 * 25) << "the panel is drawn over the bar";
    room.game.endingBanner = false;
    picture = draw(room.game);
    EXPECT_EQ(picture.count(0, 0, 540, 160, BLACK), 540 * 160);
}

TEST_F(HudGl, StarCounterGrowsAboutItsCentre) {
    TestRoom room({"@."});
    room.game.starsRemaining = 42;
    frameView.frameDelta = 0.0f;  // the pulse stays where it is set
    // Only ink on the panel counts (the board is black here), so the counter
    // grows by 5% across and by half upwards and downwards.
    room.game.viewRequests.starCounterScale = 1.0f;
    const Screen::Span normal = draw(room.game).darkSpan(540, 480, 960, 540);
    room.game.viewRequests.starCounterScale = 1.05f;
    const Screen::Span wider = draw(room.game).darkSpan(540, 480, 960, 540);
    EXPECT_EQ(gameView.starCounterPulse, 1.05f) << "taken from the request";
    ASSERT_GT(normal.right, normal.left + 100);
    EXPECT_NEAR(wider.right - wider.left, (normal.right - normal.left) * 1.05, 2.0);
    EXPECT_NEAR(wider.centreX(), normal.centreX(), 1.0);
    room.game.viewRequests.starCounterScale = 1.5f;
    const Screen::Span taller = draw(room.game).darkSpan(540, 470, 960, 540);
    EXPECT_NEAR(taller.bottom - taller.top, (normal.bottom - normal.top) * 1.5, 2.0);
    EXPECT_NEAR(taller.centreY(), normal.centreY(), 1.0);
    // One long frame later it is back to its size.
    frameView.frameDelta = 5000.0f;
    draw(room.game);
    EXPECT_NEAR(gameView.starCounterPulse, 1.0f, 1e-6f);
}

TEST_F(HudGl, HintBarStandsAtTheBottomOrHangsFromTheTop) {
    std::vector<std::string> rows(27, std::string(27, '.'));
    rows[13][13] = 'n';
    rows[26][13] = 'n';
    TestRoom room(rows);
    Setting key{SETTING_KEYBIND, 27, 27, 0};  // "X"
    drawnSettings().insert("action", key);
    const auto whiteIn = [](const Screen& p, int y0, int y1) { return p.countIf(0, y0, 540, y1, white); };

    room.player().placeAt(26, 26);
    room.game.endingBanner = true;  // only for the saved picture
    room.game.starsRemaining = 7;
    room.game.viewRequests.starCounterScale = 1.0f;
    draw(room.game).save("hud_hint.png");
    room.game.endingBanner = false;
    Screen picture = draw(room.game);
    EXPECT_EQ(gameView.hintSlide, -1.0f) << "one long frame brings the bar fully in";
    EXPECT_GT(whiteIn(picture, 515, 540), 50) << "\"Press X to read\" along the bottom";
    EXPECT_EQ(whiteIn(picture, 0, 515), 0);
    EXPECT_GT(picture.countIf(0, 535, 540, 540, [](const Rgba& p) { return p != BLACK; }), 500)
        << "the gradient behind it spans the board";
    EXPECT_EQ(picture.count(540, 0, 960, 495, PANEL), 420 * 495) << "the bar stays off the panel";

    room.player().placeAt(26, 52);
    picture = draw(room.game);
    EXPECT_GT(whiteIn(picture, 0, 25), 50) << "in the bottom tenth the hint moves to the top";
    EXPECT_EQ(whiteIn(picture, 25, 540), 0);

    // Stepping off: the bar slides out and stays out.
    room.player().placeAt(0, 0);
    picture = draw(room.game);
    EXPECT_EQ(gameView.hintSlide, 0.0f);
    EXPECT_EQ(picture.count(0, 0, 540, 540, BLACK), 540 * 540);
}

}  // namespace
