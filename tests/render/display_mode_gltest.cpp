// applyDisplayMode on a live context: the viewport and targets follow the
// window size and the display settings; without force and without a changed
// setting it leaves everything as it was.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "render/render_state.h"
#include "render/game_window.h"
#include "support_code/gl_test_context.h"

namespace {

void setSetting(const char* name, int value) {
    Setting setting;
    setting.type = SETTING_BOOL;
    setting.value = value;
    drawnSettings().insert(name, setting);
}

struct Viewport {
    GLint x, y, width, height;
    bool operator==(const Viewport&) const = default;
};

Viewport glViewportNow() {
    Viewport v{};
    glGetIntegerv(GL_VIEWPORT, &v.x);
    return v;
}

}  // namespace

TEST(DisplayModeGl, FollowsWindowSizeAndPixelPerfectSetting) {
    GlTestContext gl(GlApi::Core30);
    ASSERT_TRUE(gl.ok()) << gl.output();
    setSetting("pixel perfect scale", 0);
    setSetting("fullscreen", 0);

    SDL_SetWindowSize(gameWindow, 1920, 1200);
    applyDisplayMode(true);
    EXPECT_EQ(windowWidth, 1920);
    EXPECT_EQ(windowHeight, 1200);
    EXPECT_EQ(renderState.display.offscreenWidth, 2880u);
    EXPECT_EQ(renderState.display.offscreenHeight, 1620u);
    EXPECT_TRUE(renderState.targetsOk);
    EXPECT_EQ(glViewportNow(), (Viewport{0, 60, 1920, 1080}));
    // The scene target at full size, the bloom's targets half the game's 960 x 540 picture.
    for (auto [target, expected] : {std::pair{TARGET_SCENE, 2880}, std::pair{TARGET_BLOOM, 480}}) {
        GLint width = 0;
        glBindTexture(GL_TEXTURE_2D, renderState.targetTexture[target]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, expected) << "target " << target;
    }
    forgetTextureBindings();

    // The window shrinks, but nothing was forced and no setting changed.
    SDL_SetWindowSize(gameWindow, 1000, 540);
    applyDisplayMode(false);
    EXPECT_EQ(renderState.display.offscreenWidth, 2880u);
    EXPECT_EQ(glViewportNow(), (Viewport{0, 60, 1920, 1080}));

    // A changed setting is picked up by the next unforced call.
    setSetting("pixel perfect scale", 1);
    renderState.bloomHistoryInvalid = false;
    applyDisplayMode(false);
    EXPECT_EQ(renderState.display.offscreenWidth, 960u);
    EXPECT_EQ(glViewportNow(), (Viewport{20, 0, 960, 540}));
    EXPECT_TRUE(renderState.bloomHistoryInvalid);
    EXPECT_EQ(renderState.boundTexture[0], UNKNOWN_TEXTURE);

    bindTarget(TARGET_SCENE);
    EXPECT_EQ(glViewportNow(), (Viewport{0, 0, 960, 540}));
    bindScreen();
    EXPECT_EQ(glViewportNow(), (Viewport{20, 0, 960, 540}));
    setSetting("pixel perfect scale", 0);
}

TEST(DisplayModeGl, FullscreenSettingSwitchesTheWindow) {
    GlTestContext gl(GlApi::Core30);
    ASSERT_TRUE(gl.ok()) << gl.output();
    SDL_ShowWindow(gameWindow);
    setSetting("fullscreen", 1);
    applyDisplayMode(false);
    EXPECT_TRUE(SDL_GetWindowFlags(gameWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    setSetting("fullscreen", 0);
    applyDisplayMode(false);
    EXPECT_FALSE(SDL_GetWindowFlags(gameWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}
