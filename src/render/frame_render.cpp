#include "render/frame_render.h"

#include <epoxy/gl.h>

#include "game/game_manager.h"
#include "game/level.h"
#include "render/editor_view.h"
#include "render/frame_passes.h"
#include "render/game_scene.h"
#include "render/render_state.h"
#include "render/shaders.h"
#include "render/frame_view.h"
#include "render/texture.h"

namespace {

float bloomAngle = 0.0f;

void fullScreen() { setModelView(16.0f / 9.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f); }
// Render-target textures hold their first row at the bottom.
void fullScreenUpsideDown() { setModelView(16.0f / 9.0f, 0.0f, 0.0f, 0.0f, -1.0f, 1.0f); }

// The opaque background replaces what is there: the same pixels as blending
// it in, drawn for less.
void fillBackground() {
    pushShader();
    useShader("Color");
    fullScreen();
    setShaderVariable(1, BACKGROUND_RED);
    setShaderVariable(2, BACKGROUND_GREEN);
    setShaderVariable(3, BACKGROUND_BLUE);
    setShaderVariable(4, 1.0f);
    setBlending(false);
    drawQuad();
    setBlending(true);
    popShader();
}

void drawLogo() {
    // The logo fades in over black, not over whatever the last frames left.
    flushSprites();
    glClear(GL_COLOR_BUFFER_BIT);
    TextureRecord* logo = getTexture("logo", true, true, false);
    if (!logo) return;
    float w = logo->width;
    float h = logo->height;
    setModelView(w / 540.0f, 0.0f, ((960.0f - w) * 0.5f) / 540.0f, 0.0f, h / 540.0f, ((540.0f - h) * 0.5f) / 540.0f);
    pushShader();
    useShader("Recolor");
    LogoPose pose = logoPose(frameView.logoTimer);
    translateLocal(0.0f, pose.rise);
    scaleAboutCentre(pose.scale, pose.scale);
    setShaderVariable(1, 1.0f);
    setShaderVariable(2, 1.0f);
    setShaderVariable(3, 1.0f);
    setShaderVariable(4, pose.alpha);
    drawTexture(logo);
    popShader();
}

void drawScreen(const std::function<void()>& drawMenus) {
    switch (frameView.screenState) {
    case SCREEN_LOGO: drawLogo(); break;
    case SCREEN_EDITOR:
        fillBackground();
        if (frameView.game && frameView.game->level.W > 0 && frameView.game->level.H > 0) {
            // One local unit per level cell over the left square.
            const Level& level = frameView.game->level;
            setModelView(1.0f / static_cast<float>(level.W), 0.0f, 0.0f, 0.0f, 1.0f / static_cast<float>(level.H), 0.0f);
            // The editor shows the room as its file stores it, never turned.
            renderEditor(level, false);
        }
        break;
    case SCREEN_PLAYING:
        if (frameView.game) renderGameScene(*frameView.game);
        if (drawMenus) drawMenus();
        break;
    case SCREEN_MENU:
        fillBackground();
        setModelView(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
        if (drawMenus) drawMenus();
        break;
    default: break;
    }
}

void composeBloom() {
    BloomPasses passes = bloomPasses(bloomAngle, renderState.bloomHistoryInvalid);
    bloomAngle = passes.angle;
    bindTarget(TARGET_THRESHOLD);
    pushShader();
    useShader("BloomThreshold");
    fullScreenUpsideDown();
    drawTextureId(renderState.targetTexture[TARGET_SCENE]);
    popShader();

    // Two blur passes at right angles; the second replaces or blends into the
    // bloom accumulated over earlier frames, leaving its alpha alone.
    bindTarget(TARGET_BLUR);
    pushShader();
    useShader("BloomBlur");
    setShaderVariable(1, passes.firstOffset[0]);
    setShaderVariable(2, passes.firstOffset[1]);
    setShaderVariable(3, 1.0f);
    drawTextureId(renderState.targetTexture[TARGET_THRESHOLD]);
    bindTarget(TARGET_BLOOM);
    setShaderVariable(1, passes.secondOffset[0]);
    setShaderVariable(2, passes.secondOffset[1]);
    setShaderVariable(3, passes.historyWeight);
    renderState.bloomHistoryInvalid = false;
    flushSprites();
    if (passes.keepHistoryAlpha) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    drawTextureId(renderState.targetTexture[TARGET_BLUR]);
    flushSprites();
    if (passes.keepHistoryAlpha) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    popShader();

    bindScreen();
    pushShader();
    useShader("Bloom");
    bindTextureUnit1(renderState.targetTexture[TARGET_BLOOM]);
    // The glow's half-strength point, its ceiling, and the cut that clears
    // the faint leftovers of the history.
    setShaderVariable(1, 0.2f);
    setShaderVariable(2, 0.92f);
    setShaderVariable(3, -0.005f);
    drawTextureId(renderState.targetTexture[TARGET_SCENE]);
    popShader();
}

// A debug row of the four targets at the top-left, 200 x 112.5 each. Drawn
// with "Default", whatever program the screen left current, so they always
// show the textures themselves.
void drawOffscreenThumbnails() {
    pushShader();
    useShader("Default");
    setModelView(200.0f / 540.0f, 0.0f, 0.0f, 0.0f, 112.5f / 540.0f, 0.0f);
    scaleAboutCentre(1.0f, -1.0f);
    for (uint32_t texture : renderState.targetTexture) {
        drawTextureId(texture);
        translateLocal(1.0f, 0.0f);
    }
    popShader();
    fullScreen();
}

void drawTransition() {
    pushShader();
    useShader("Transition");
    fullScreenUpsideDown();
    TextureRecord* noise = getTexture("blueNoise", false, false, true);
    if (noise && noise->loaded) {
        setShaderVariable(1, transitionProgress(frameView.transitionTimer, frameView.transitionDuration,
                                                frameView.inputBlockFactor));
        setShaderVariable(2, 960.0f / noise->width);
        setShaderVariable(3, 540.0f / noise->height);
        drawTexture(noise);
    }
    popShader();
}

}  // namespace

void renderFrame(const FrameView& view, const std::function<void()>& drawMenus) {
    frameView = view;
    resetViewStack();
    bool postProcess = frameSetting("post processing") != 0 && renderState.targetsOk &&
                       frameView.screenState != SCREEN_LOGO;
    if (postProcess) {
        bindTarget(TARGET_SCENE);
    } else {
        bindScreen();
    }
    drawScreen(drawMenus);
    if (postProcess) {
        composeBloom();
    } else {
        renderState.bloomHistoryInvalid = true;
    }
    if (frameSetting("view offscreen textures") != 0) drawOffscreenThumbnails();
    if (frameView.transitionTimer != 0.0f) drawTransition();
    flushSprites();
}
