// The render context: one process-wide RenderState holding the current program
// and its uniform locations, the fixed projection, the model-view matrix with
// its stack, the shader stack, the texture-binding cache and the four
// off-screen targets. Every picture is the unit square under the model-view
// matrix. Draws are batched: each quad goes into one vertex buffer with its
// corners already in world space and its shader variables, and the batch is
// drawn in one call when the program, a texture, the framebuffer or any other
// GL state changes. Code that calls GL itself calls flushSprites first.
#pragma once

#include <cstdint>

#include "render/display_mode.h"

struct TextureRecord;

// Uniform location of one program's projection (-1 where it has none), and its
// shader variables 1 to 5: each program keeps the values last set for it, as a
// uniform would; each quad carries the values it was drawn with.
struct ProgramUniforms {
    int32_t projection = 0;
    float shaderVariable[5] = {};
};

constexpr uint32_t VIEW_STACK_CAPACITY = 16;
constexpr uint32_t SHADER_STACK_CAPACITY = 8;
constexpr uint32_t UNKNOWN_TEXTURE = 0xFFFFFFFFu;

// Render-target roles in the frame composition.
enum RENDER_TARGET { TARGET_SCENE = 0, TARGET_BLUR = 1, TARGET_BLOOM = 2, TARGET_THRESHOLD = 3, TARGET_COUNT = 4 };
// The bloom's targets (threshold, blur, accumulated bloom) are half the game's
// 960 x 540 picture, 480 x 270, at every scale of the scene target (960k x
// 540k, where the pixel art is drawn k times larger): each bloom texel covers
// the same part of the picture at every window size, the glow is soft and its
// reach is measured in texture units, so it looks the same everywhere while
// its passes cost the same. The final composite upsamples it with linear
// filtering.
constexpr uint32_t BLOOM_WIDTH = 480;
constexpr uint32_t BLOOM_HEIGHT = 270;

struct RenderState {
    uint32_t currentProgram = 0;
    ProgramUniforms* uniforms = nullptr;  // the current program's record
    // World (x 0..16/9, y 0..1 downwards) to clip space; never changes.
    float projection[6] = {1.125f, 0.0f, -1.0f, 0.0f, -2.0f, 1.0f};
    // Row by row: m00 m01 m02 / m10 m11 m12.
    float modelView[6] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    float viewStack[VIEW_STACK_CAPACITY][6] = {};
    uint32_t viewCount = 0;
    uint32_t shaderStack[SHADER_STACK_CAPACITY] = {};
    uint32_t shaderCount = 0;
    uint32_t boundTexture[4] = {UNKNOWN_TEXTURE, UNKNOWN_TEXTURE, UNKNOWN_TEXTURE, UNKNOWN_TEXTURE};
    int32_t activeUnit = -1;
    int32_t maxTextureUnits = 0;
    bool esContext = false;
    uint32_t vertexBuffer = 0;  // the batch's vertices
    uint32_t vertexArray = 0;
    uint64_t drawCalls = 0;     // draw calls issued, for the benchmarks
    bool batching = true;       // false: every quad is drawn at once
    uint32_t targetFramebuffer[TARGET_COUNT] = {};
    uint32_t targetTexture[TARGET_COUNT] = {};
    bool targetsOk = false;
    // The scene target's size and the on-screen viewport; the three bloom
    // targets are BLOOM_WIDTH x BLOOM_HEIGHT.
    DisplayLayout display;
    // The display settings the targets were last built for.
    bool fullscreen = false;
    bool pixelPerfect = false;
    bool displayApplied = false;
    // The accumulated bloom must be overwritten, not blended, on the next
    // post-processed frame (the picture changed as a whole).
    bool bloomHistoryInvalid = true;
};

extern RenderState renderState;

// Once, after the context exists: GL state, every shader program, the unit
// square, the binding cache and the render targets.
void setUpRenderer();
// Batching on (the default) or off: off, every quad is drawn on its own and
// every image gets a texture of its own, the reference the batched pictures
// are compared with. Set before any image is loaded.
void setBatching(bool on);
// Re-reads the window size and rebuilds viewport and targets. Without force it
// does nothing unless the fullscreen or pixel-perfect setting (of frameView's
// settings) changed.
void applyDisplayMode(bool force);

void bindScreen();
void bindTarget(int target);
// Makes a framebuffer drawing into a new width x height RGBA texture, clamped
// at its edges, and leaves it bound; false when GL calls it incomplete.
bool createTarget(uint32_t width, uint32_t height, bool linear, uint32_t& framebuffer, uint32_t& texture);

// Draws the unit square with the texture; nothing when it is not loaded.
void drawTexture(const TextureRecord* texture);
void drawTextureId(uint32_t id);
// Draws the unit square with the part `region` (offset x, y and scale x, y in
// texture units) of texture `id`.
void drawTextureRegion(uint32_t id, const float region[4]);
// Untextured draw (texture 0 on unit 0), for the "Color" and "Particle" programs.
void drawQuad();
void bindTextureUnit1(uint32_t id);
// Blending on (the default) or off. Off, a quad's pixels replace what is on
// the target, which costs a software renderer less than blending them in:
// for opaque pictures both give the same pixels.
void setBlending(bool on);
// Draws the quads batched so far. Called before any GL call that is not one of
// these operations (clears, colour masks, reading pixels, texture uploads) and
// at the end of every frame.
void flushSprites();
// Forgets the cached bindings after code that bound textures directly.
void forgetTextureBindings();

// Sets shaderVariable1..5 (number 1 to 5) of the current program.
void setShaderVariable(int number, float value);

void pushView();
void popView();
void resetViewStack();
void pushShader();
void popShader();

void setModelView(float m00, float m01, float m02, float m10, float m11, float m12);
void translateLocal(float dx, float dy);
void scaleAboutCentre(float sx, float sy);
void rotateAboutCentre(float angle);
