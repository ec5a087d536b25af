/*
 * Draws the level editor in one of two pictures. When the palette is closed it draws the tile
 * layers up to the selected one, with a yellow tint over the selected block. When the palette is
 * open it draws the tile kinds as a grid, tints the chosen kind and labels the current layer. Both
 * pictures set the model view before calling fill, which draws a coloured quad over whatever that
 * matrix covers.
 */
#include "render/editor_view.h"

#include <string>

#include "game/level.h"
#include "game/tile_kind.h"
#include "render/board_renderer.h"
#include "render/frame_render.h"
#include "render/render_state.h"
#include "render/shaders.h"
#include "render/text.h"
#include "render/texture.h"

namespace {

// 96 pixels as a share of the 540-pixel virtual height.
constexpr float PALETTE_CELL = 96.0f / 540.0f;
constexpr int PALETTE_COLUMNS = 10;

// Pushing and popping the shader leaves the caller's program current afterwards.
void fill(float red, float green, float blue, float alpha) {
    pushShader();
    useShader("Color");
    setShaderVariable(1, red);
    setShaderVariable(2, green);
    setShaderVariable(3, blue);
    setShaderVariable(4, alpha);
    drawQuad();
    popShader();
}

void drawLevelView(const Level& level, bool worldFlipped) {
    // Selecting layer 0 hides layer 1. The cap of 2 skips any layer above 1.
    for (int layer = 0; layer <= level.selectedLayer && layer < 2; layer++)
        renderTiles(level, layer, false, worldFlipped);
    // When selY1 is -1 there is no block to tint.
    if (level.selY1 == -1) return;
    pushView();
    // The translate happens in cell units before the stretch. Stretching first would scale the
    // offset too.
    translateLocal(static_cast<float>(level.selX0), static_cast<float>(level.selY0));
    float* m = renderState.modelView;
    const float columns = static_cast<float>(level.selX1 - level.selX0 + 1);
    const float rows = static_cast<float>(level.selY1 - level.selY0 + 1);
    // Scaling the x and y columns makes the unit quad span the block. For selX0 = 2 and selX1 = 4
    // it spans 3 cells.
    m[0] *= columns;
    m[3] *= columns;
    m[1] *= rows;
    m[4] *= rows;
    fill(1.0f, 1.0f, 0.0f, 0.4f);
    popView();
}

void drawPalette(const Level& level) {
    setModelView(16.0f / 9.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    fill(BACKGROUND_RED, BACKGROUND_GREEN, BACKGROUND_BLUE, 1.0f);
    for (int kind = 0; kind < TILE_KIND_COUNT; kind++) {
        // Kind 13 lands in column 3, row 1.
        setModelView(PALETTE_CELL, 0.0f, static_cast<float>(kind % PALETTE_COLUMNS) * PALETTE_CELL, 0.0f, PALETTE_CELL,
                     static_cast<float>(kind / PALETTE_COLUMNS) * PALETTE_CELL);
        const TileKindInfo* info = tileKindInfo(static_cast<uint8_t>(kind));
        // Kinds without info or a sprite show only the background.
        if (info && info->defaultSprite) drawTexture(getTexture(info->defaultSprite));
        if (kind == level.selectedTile) fill(1.0f, 1.0f, 0.0f, 0.3f);
    }
    setModelView(PALETTE_CELL, 0.0f, 0.0f, 0.0f, PALETTE_CELL, 0.0f);
    // The program in use before the label is saved and restored by hand instead of with the shader
    // stack.
    const uint32_t keptProgram = renderState.currentProgram;
    useShader("Text");
    setShaderVariable(1, 0.0f);
    setShaderVariable(2, 0.0f);
    setShaderVariable(3, 0.0f);
    setShaderVariable(4, 1.0f);
    drawText(std::to_string(level.selectedLayer), 0, 0.0f);
    useProgram(keptProgram);
}

}  // namespace

void renderEditor(const Level& level, bool worldFlipped) {
    // Sprites are drawn with the plain textured program.
    useShader("Default");
    if (level.paletteOpen) {
        drawPalette(level);
    } else {
        drawLevelView(level, worldFlipped);
    }
}
