/*
 * Owns the process-wide renderState and the batched draw path: every draw ends in drawBound, which
 * turns the unit square into six world-space vertices with the current shader variables and queues
 * them in batch. flushSprites uploads and draws the queue in one GL call. Every operation here
 * that changes a binding, the framebuffer or the blend state flushes first, so queued quads are
 * drawn under the state they were made with. setUpRenderer runs once a GL context exists;
 * applyDisplayMode then builds the viewport and off-screen targets, and rebuilds them when the
 * display settings change.
 */
#include "render/render_state.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <vector>

#include "render/board_pictures.h"
#include "render/display_mode.h"
#include "render/frame_view.h"
#include "render/game_window.h"
#include "render/shaders.h"
#include "render/texture.h"
#include "render/texture_registry.h"

RenderState renderState;

namespace {

// Two triangles over the unit square; the corners double as texture coordinates.
constexpr float UNIT_SQUARE[12] = {0, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0};

// One corner of a batched quad: the unit-square corner (attribute 0, the
// texture coordinate), its world position (1), shader variables 1 to 4 (2) and
// the image's rectangle within its texture (3).
struct BatchVertex {
    float corner[2];
    float world[2];
    float variables[4];
    float spriteRect[4];
};
constexpr float WHOLE_TEXTURE[4] = {0.0f, 0.0f, 1.0f, 1.0f};
// A batch longer than this is drawn and started afresh.
constexpr size_t BATCH_QUADS = 4096;
std::vector<BatchVertex> batch;

void bindCached(int unit, uint32_t id) {
    // All queued quads use unit 0's one binding, so a change ends the batch before the rebind; an
    // unchanged binding costs nothing.
    if (renderState.boundTexture[unit] == id) return;
    flushSprites();
    if (renderState.activeUnit != unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        renderState.activeUnit = unit;
    }
    glBindTexture(GL_TEXTURE_2D, id);
    renderState.boundTexture[unit] = id;
}

void drawBound(uint32_t id, const float* rect) {
    bindCached(0, id);
    const float* m = renderState.modelView;
    static const float noVariables[5] = {};
    // Without a current program record the quad carries zeros; only variables 1 to 4 go into the
    // vertex, and the fifth stays on the program record.
    const float* variables = renderState.uniforms ? renderState.uniforms->shaderVariable : noVariables;
    for (int i = 0; i < 6; i++) {
        // Example: with modelView (t, 0, x, 0, t, y), corner (1, 1) lands at (x + t, y + t).
        const float u = UNIT_SQUARE[2 * i], v = UNIT_SQUARE[2 * i + 1];
        // The sums in the order the vertex stage used to take them.
        batch.push_back({{u, v},
                         {m[0] * u + m[1] * v + m[2], m[3] * u + m[4] * v + m[5]},
                         {variables[0], variables[1], variables[2], variables[3]},
                         {rect[0], rect[1], rect[2], rect[3]}});
    }
    // 4096 quads are 24576 vertices; with batching off every quad is drawn at once.
    if (!renderState.batching || batch.size() >= BATCH_QUADS * 6) flushSprites();
}

// Moves the translation so that the local point (0.5, 0.5) lands on (cx, cy).
void keepCentre(float cx, float cy) {
    float* m = renderState.modelView;
    m[2] = cx - (0.5f * m[0] + 0.5f * m[1]);
    m[5] = cy - (0.5f * m[3] + 0.5f * m[4]);
}

void createBatchBuffer() {
    batch.clear();
    batch.reserve(BATCH_QUADS * 6);
    glGenBuffers(1, &renderState.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, renderState.vertexBuffer);
    // An ES context takes the OES-suffixed vertex array calls.
    if (renderState.esContext) {
        glGenVertexArraysOES(1, &renderState.vertexArray);
        glBindVertexArrayOES(renderState.vertexArray);
    } else {
        glGenVertexArrays(1, &renderState.vertexArray);
        glBindVertexArray(renderState.vertexArray);
    }
    // The stride is the whole vertex, 12 floats or 48 bytes, and each attribute starts at its
    // field's offset, so all four attributes read one interleaved array.
    constexpr GLsizei stride = sizeof(BatchVertex);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, corner)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, world)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, variables)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, spriteRect)));
    for (GLuint attribute = 0; attribute < 4; attribute++) glEnableVertexAttribArray(attribute);
}

uint32_t targetWidth(int target) {
    // Only the scene target follows the window; the bloom targets keep the fixed 480 x 270.
    return target == TARGET_SCENE ? renderState.display.offscreenWidth : BLOOM_WIDTH;
}

uint32_t targetHeight(int target) {
    return target == TARGET_SCENE ? renderState.display.offscreenHeight : BLOOM_HEIGHT;
}

void rebuildTargets() {
    // Queued quads are drawn into the currently bound framebuffer before any target is deleted.
    flushSprites();
    glDeleteFramebuffers(TARGET_COUNT, renderState.targetFramebuffer);
    glDeleteTextures(TARGET_COUNT, renderState.targetTexture);
    // Zeroed so that a target left unbuilt after a failure reads as 0, which bindTarget treats as
    // absent and sends to the screen.
    std::memset(renderState.targetFramebuffer, 0, sizeof(renderState.targetFramebuffer));
    std::memset(renderState.targetTexture, 0, sizeof(renderState.targetTexture));
    renderState.targetsOk = true;
    for (int i = 0; i < TARGET_COUNT; i++) {
        if (!createTarget(targetWidth(i), targetHeight(i), true, renderState.targetFramebuffer[i],
                          renderState.targetTexture[i])) {
            renderState.targetsOk = false;
            std::printf("framebuffer not okay!\n");
            break;
        }
    }
    // The loop bound textures and a framebuffer behind the caches' backs.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    forgetTextureBindings();
    // New targets hold no earlier bloom, so the next post-processed frame overwrites rather than
    // blends.
    renderState.bloomHistoryInvalid = true;
}

}  // namespace

void setUpRenderer() {
    // From here on a context exists: textures are uploaded and draws reach GL.
    textureRegistry().setMode(TextureMode::Gl);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    loadShaderList();
    createBatchBuffer();
    forgetBoardPictures();
    // Zeroed before applyDisplayMode, whose rebuildTargets deletes these names; GL ignores the
    // name 0 in deletes.
    std::memset(renderState.targetFramebuffer, 0, sizeof(renderState.targetFramebuffer));
    std::memset(renderState.targetTexture, 0, sizeof(renderState.targetTexture));
    // Read before any bindTextureUnit1, which binds unit 1 only when there are at least two units.
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &renderState.maxTextureUnits);
    forgetTextureBindings();
    // Forced so the viewport and targets are built on the first call.
    applyDisplayMode(true);
}

void setBatching(bool on) {
    renderState.batching = on;
    textureRegistry().setPackSmallImages(on);
}

void applyDisplayMode(bool force) {
    bool fullscreen = frameSetting("fullscreen") != 0;
    bool pixelPerfect = frameSetting("pixel perfect scale") != 0;
    // The first call always counts as a change, through displayApplied.
    bool changed = !renderState.displayApplied || fullscreen != renderState.fullscreen ||
                   pixelPerfect != renderState.pixelPerfect;
    if (!force && !changed) return;
    // The window is switched only when fullscreen changed; without a window the last windowWidth
    // and windowHeight are used.
    if (gameWindow && fullscreen != renderState.fullscreen) {
        SDL_SetWindowFullscreen(gameWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    renderState.fullscreen = fullscreen;
    renderState.pixelPerfect = pixelPerfect;
    renderState.displayApplied = true;
    if (gameWindow) SDL_GetWindowSize(gameWindow, &windowWidth, &windowHeight);

    renderState.display = computeDisplayLayout(windowWidth, windowHeight, pixelPerfect);
    bindScreen();
    rebuildTargets();
}

bool createTarget(uint32_t width, uint32_t height, bool linear, uint32_t& framebuffer, uint32_t& texture) {
    texture = createGlTexture(width, height, nullptr, linear, false);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void bindScreen() {
    flushSprites();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const DisplayLayout& display = renderState.display;
    glViewport(display.viewportX, display.viewportY, static_cast<GLsizei>(display.viewportWidth),
               static_cast<GLsizei>(display.viewportHeight));
}

void bindTarget(int target) {
    // An index out of range or a target that was never built draws to the screen instead.
    if (target < 0 || target >= TARGET_COUNT || renderState.targetFramebuffer[target] == 0) {
        bindScreen();
        return;
    }
    flushSprites();
    glBindFramebuffer(GL_FRAMEBUFFER, renderState.targetFramebuffer[target]);
    glViewport(0, 0, static_cast<GLsizei>(targetWidth(target)), static_cast<GLsizei>(targetHeight(target)));
}

void drawTexture(const TextureRecord* texture) {
    // Headless mode and a null or unloaded texture draw nothing and queue nothing.
    if (!texture || !texture->loaded || texturesHeadless()) return;
    drawBound(texture->texture, texture->spriteRect);
}

void drawTextureId(uint32_t id) {
    if (texturesHeadless()) return;
    drawBound(id, WHOLE_TEXTURE);
}

void drawTextureRegion(uint32_t id, const float region[4]) {
    if (texturesHeadless()) return;
    drawBound(id, region);
}

void drawQuad() {
    if (texturesHeadless()) return;
    drawBound(0, WHOLE_TEXTURE);
}

void bindTextureUnit1(uint32_t id) {
    if (renderState.maxTextureUnits > 1) bindCached(1, id);
}

void flushSprites() {
    if (batch.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, renderState.vertexBuffer);
    // A fresh store each time: the driver need not wait for the last batch's draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(BatchVertex)), batch.data(),
                 GL_STREAM_DRAW);
    // All queued quads go out in one call; drawCalls counts these calls.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
    renderState.drawCalls++;
    batch.clear();
}

void setBlending(bool on) {
    // Blending applies when the batch is drawn, so quads queued under the old setting are drawn
    // first.
    flushSprites();
    if (on) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
}

void forgetTextureBindings() {
    // Every unit is marked unknown and activeUnit -1 matches no unit, so the next bindCached of
    // each unit goes to GL.
    for (uint32_t& bound : renderState.boundTexture) bound = UNKNOWN_TEXTURE;
    renderState.activeUnit = -1;
}

void setShaderVariable(int number, float value) {
    // Numbers outside 1 to 5 and calls with no current program are ignored; the value takes effect
    // on quads drawn afterwards.
    if (number < 1 || number > 5 || !renderState.uniforms) return;
    renderState.uniforms->shaderVariable[number - 1] = value;
}

void pushView() {
    if (renderState.viewCount >= VIEW_STACK_CAPACITY) {
        std::printf("Error! view stack exceeded capacity!\n");
        return;
    }
    std::memcpy(renderState.viewStack[renderState.viewCount++], renderState.modelView, sizeof(renderState.modelView));
}

void popView() {
    if (renderState.viewCount == 0) {
        std::printf("Error! view stack underflow!\n");
        return;
    }
    std::memcpy(renderState.modelView, renderState.viewStack[--renderState.viewCount], sizeof(renderState.modelView));
}

void resetViewStack() { renderState.viewCount = 0; }

void pushShader() {
    if (renderState.shaderCount >= SHADER_STACK_CAPACITY) {
        std::printf("Error! shader stack exceeded capacity!\n");
        return;
    }
    renderState.shaderStack[renderState.shaderCount++] = renderState.currentProgram;
}

void popShader() {
    // An unmatched pop keeps the current program.
    if (renderState.shaderCount == 0) return;
    useProgram(renderState.shaderStack[--renderState.shaderCount]);
}

void setModelView(float m00, float m01, float m02, float m10, float m11, float m12) {
    float* m = renderState.modelView;
    m[0] = m00, m[1] = m01, m[2] = m02, m[3] = m10, m[4] = m11, m[5] = m12;
}

void translateLocal(float dx, float dy) {
    float* m = renderState.modelView;
    // Moves by (dx, dy) in local units: with m (0.5, 0, 0.1, 0, 0.5, 0.2), translateLocal(1, 0)
    // makes m02 0.6.
    m[2] += dx * m[0] + dy * m[1];
    m[5] += dx * m[3] + dy * m[4];
}

void scaleAboutCentre(float sx, float sy) {
    float* m = renderState.modelView;
    float cx = 0.5f * m[0] + 0.5f * m[1] + m[2];
    float cy = 0.5f * m[3] + 0.5f * m[4] + m[5];
    // sx and sy scale the local x and y axes. Example: scaling the identity by 2 moves the centre
    // from 0.5 to 1, and keepCentre then sets m02 and m12 to -0.5 to put it back.
    m[0] *= sx, m[3] *= sx, m[1] *= sy, m[4] *= sy;
    keepCentre(cx, cy);
}

void rotateAboutCentre(float angle) {
    float* m = renderState.modelView;
    float cx = 0.5f * m[0] + 0.5f * m[1] + m[2];
    float cy = 0.5f * m[3] + 0.5f * m[4] + m[5];
    float c = std::cos(angle);
    float s = std::sin(angle);
    // Left-multiplies the linear part by the rotation; with y downwards a positive angle turns
    // clockwise on screen, e.g. a quarter turn takes the local x axis to straight down.
    float m00 = c * m[0] - s * m[3], m10 = s * m[0] + c * m[3];
    float m01 = c * m[1] - s * m[4], m11 = s * m[1] + c * m[4];
    m[0] = m00, m[3] = m10, m[1] = m01, m[4] = m11;
    keepCentre(cx, cy);
}
