// Every shipped menu page drawn through the real programs at 960 x 540 and
// 1920 x 1080, with and without "big text". The pictures are written to
// "menu pages/" in the build folder for a look; each must show its text
// inside the screen margin, over the menu background.
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <lodepng.h>

#include <algorithm>
#include <filesystem>

#include "render/game_scene.h"
#include "render/render_state.h"
#include "render/shaders.h"
#include "support_code/gl_test_context.h"
#include "support_code/menu_fixture.h"
#include "support_code/pictures.h"
#include "support_code/test_room.h"

namespace {

struct Size {
    unsigned width, height;
};

// An off-screen picture of the given size, bound for drawing while it lives.
class Canvas {
public:
    // Allocates an RGBA texture with no initial pixel data, attaches it as the colour target of a
    // new framebuffer and sets the viewport to its size. Everything drawn afterwards lands in this
    // picture until the destructor binds framebuffer 0 again.
    explicit Canvas(Size size) : size_(size) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The glBindTexture above changed the GL texture binding directly, outside the renderer's
        // own calls, so the renderer's record of bindings is cleared.
        forgetTextureBindings();
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
    }
    // The default framebuffer is bound before the deletes, so later drawing does not target a
    // deleted framebuffer; the viewport is left as the constructor set it.
    ~Canvas() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
        forgetTextureBindings();
    }
    // Queued sprites are flushed first so the read includes everything drawn so far. The read
    // takes whatever framebuffer is bound, so it must happen while this canvas is alive and still
    // bound.
    Picture read() const {
        flushSprites();
        return readBound(size_.width, size_.height);
    }

private:
    Size size_;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
};

// Covers the view with the menu background colour using the Color shader, with the quad widened by
// 16/9 in x. Variables 1 to 4 carry red, green, blue and alpha in 0..1, matching the bytes
// isBackground looks for. The push and pop keep the caller's shader, and the identity model-view
// is restored for the menu drawing that follows.
void fillMenuBackground() {
    pushShader();
    useShader("Color");
    setModelView(16.0f / 9.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    setShaderVariable(1, 24.0f / 255.0f);
    setShaderVariable(2, 230.0f / 255.0f);
    setShaderVariable(3, 89.0f / 255.0f);
    setShaderVariable(4, 1.0f);
    drawQuad();
    popShader();
    setModelView(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
}

// Red, green and blue must each be within 2 of 24, 230, 89; alpha is ignored. The small tolerance
// absorbs rounding between the float colour and the bytes read back.
bool isBackground(const std::array<int, 4>& p) {
    return std::abs(p[0] - 24) < 3 && std::abs(p[1] - 230) < 3 && std::abs(p[2] - 89) < 3;
}

// All tests in the suite share one GL context. Fonts are loaded once per suite, and only when that
// context came up; without it, each test is skipped.
class MenuPagesGl : public SharedGlContextTest {
protected:
    static void SetUpTestSuite() {
        SharedGlContextTest::SetUpTestSuite();
        if (gl->ok()) loadFonts();
    }
    void SetUp() override {
        if (!gl->ok()) GTEST_SKIP() << "no GL context";
        // Fills this test's fresh settings table from the default schema, so lookups such as "big
        // text" find an entry.
        settings.loadSchema(runtimePath("build data/defaultSettings.txt"));
    }
    SettingsTable settings;
    InputState input;
    RecordingActions actions;
    // Declared after the three members it is built from, because members are constructed in
    // declaration order.
    MenuHolder menus{settings, input, actions};
};

TEST_F(MenuPagesGl, EveryPageDrawsInsideTheScreenMargin) {
    const std::filesystem::path folder = runtimePath("menu pages");
    std::filesystem::create_directories(folder);
    std::vector<std::string> pages;
    // Only the file name is kept, and each page is later opened through the relative menu folder.
    // Directory order is unspecified, so the order in which pages are drawn can vary.
    for (const auto& entry : std::filesystem::directory_iterator(runtimePath("build data/menus"))) {
        pages.push_back(entry.path().filename().string());
    }
    for (Size size : {Size{960, 540}, Size{1920, 1080}}) {
        for (int bigText : {0, 1}) {
            settings.lookup("big text")->value = bigText;
            for (const std::string& page : pages) {
                SCOPED_TRACE(page + " " + std::to_string(size.width) + (bigText ? " big text" : ""));
                // Each page is reopened for every size and text setting, so its layout reflects
                // the current "big text" value.
                menus.openRootMenu("build data/menus/" + page);
                ASSERT_TRUE(menus.root);
                // A new canvas per page makes its framebuffer current and sizes the viewport. It
                // is destroyed at the end of the iteration, which unbinds it.
                Canvas canvas(size);
                resetViewStack();
                fillMenuBackground();
                menus.draw(16.0f);
                Picture picture = canvas.read();
                // Drops the last four characters, the file extension, and appends size and text
                // mode. For example, "main.txt" at 1920 x 1080 with big text becomes "main
                // 1920x1080 big.png".
                const std::string name = page.substr(0, page.size() - 4) + " " + std::to_string(size.width) + "x" +
                                         std::to_string(size.height) + (bigText ? " big" : "") + ".png";
                lodepng::encode((folder / name).string(), picture.pixels, picture.width, picture.height);

                // Text was drawn, and none of it in the margin at the right or the bottom.
                const unsigned margin = size.height * 2 / 100;
                // The margin is 2% of the height, rounded down: 10 pixels at 540 and 21 at 1080,
                // applied along the right and bottom edges only. Every pixel that is not
                // background counts as text, and any such pixel inside that band counts as
                // outside.
                int text = 0;
                int outside = 0;
                for (unsigned y = 0; y < size.height; y++) {
                    for (unsigned x = 0; x < size.width; x++) {
                        if (isBackground(picture.at(x, y))) continue;
                        text++;
                        outside += x >= size.width - margin || y >= size.height - margin;
                    }
                }
                EXPECT_GT(text, 0);
                EXPECT_EQ(outside, 0);
            }
        }
    }
}


// How far a picture's region is, on average, from the menu background colour.
double distanceFromBackground(const Picture& picture, unsigned x0, unsigned y0, unsigned x1, unsigned y1) {
    // Sums each pixel's L1 distance from the background colour over the half-open box [x0, x1) x
    // [y0, y1) and divides by the box's area, so the box must be non-empty.
    double sum = 0;
    for (unsigned y = y0; y < y1; y++) {
        for (unsigned x = x0; x < x1; x++) {
            const auto p = picture.at(x, y);
            sum += std::abs(p[0] - 24) + std::abs(p[1] - 230) + std::abs(p[2] - 89);
        }
    }
    return sum / ((x1 - x0) * (y1 - y0));
}

// The board is drawn into the scene target and read back. The pause menu is then drawn over the
// same target and read again, so comparing one region of both pictures shows how much of the board
// still shows through.
TEST_F(MenuPagesGl, AMenuOverTheGameHidesTheBoardBehindAVeil) {
    TestRoom room({"@.........", "..####....", "..####....", "....*....."});
    menus.openMenu(MenuHolder::PAUSE_MENU);
    bindTarget(TARGET_SCENE);
    resetViewStack();
    renderGameScene(room.game);
    flushSprites();
    const Picture board = readScene();
    menus.drawOverGame(16.0f);
    flushSprites();
    const Picture paused = readScene();
    std::filesystem::create_directories(runtimePath("menu pages"));
    lodepng::encode(runtimePath("menu pages/paused over the game.png"), paused.pixels, paused.width, paused.height);
    // The wall and floor right of the menu's text show only faintly.
    EXPECT_LT(distanceFromBackground(paused, 300, 0, 540, 300), 0.2 * distanceFromBackground(board, 300, 0, 540, 300));
    // The menu's drawing must pop every view it pushed.
    EXPECT_EQ(renderState.viewCount, 0u);
}

TEST_F(MenuPagesGl, TheTutorialPanelStaysInTheSidePanelAboveTheStarCounterUntilASpellIsShown) {
    TestRoom room({"@."});
    menus.loadTutorialPanel();
    ASSERT_TRUE(menus.tutorialMenu);
    bindTarget(TARGET_SCENE);
    for (int bigText : {0, 1}) {
        settings.lookup("big text")->value = bigText;
        // Clearing to white makes every untouched pixel 255, so a pixel whose red is 128 or less
        // is taken as ink from the panel.
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        resetViewStack();
        menus.drawTutorialPanel(room.game, 16.0f);
        flushSprites();
        const Picture panel = readScene();
        // left starts at the width, and right and bottom start at 0, so the first ink pixel sets
        // all three. If nothing is drawn, left stays at the width.
        unsigned left = panel.width, right = 0, bottom = 0;
        for (unsigned y = 0; y < panel.height; y++) {
            for (unsigned x = 0; x < panel.width; x++) {
                if (panel.at(x, y)[0] > 128) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        SCOPED_TRACE(bigText ? "big text" : "normal text");
        EXPECT_GE(left, 540u);
        EXPECT_LT(right, 960u - 4u);
        EXPECT_GT(bottom, 200u) << "the panel has its text";
        EXPECT_LT(bottom, 500u) << "the star counter starts at 500";
    }
    // front() needs the room's player to have at least one spell. After this flag is set, the
    // panel is expected to draw nothing: every byte of the read picture, alpha included, must
    // still be the 255 of the white clear.
    room.game.player.spells.front().shown = 1;
    glClear(GL_COLOR_BUFFER_BIT);
    menus.drawTutorialPanel(room.game, 16.0f);
    flushSprites();
    const Picture hidden = readScene();
    EXPECT_EQ(std::count(hidden.pixels.begin(), hidden.pixels.end(), 255), static_cast<long>(hidden.pixels.size()));
    // Puts back a black clear colour for whatever draws next in the shared context.
    glClearColor(0, 0, 0, 1);
}

}  // namespace
