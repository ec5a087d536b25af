/*
 * Implements the canvas by drawing named textures stretched over board cells, and by running
 * tinted drawing inside a pushed shader.
 */
#include "render/board_canvas.h"

#include <numbers>
#include <string>

#include "render/render_state.h"
#include "render/shaders.h"
#include "render/texture.h"

void drawOverCells(const TextureRecord* texture, float x, float y, float w, float h, CELL_TURN turn) {
    pushView();
    translateLocal(x, y);
    // Scale about the corner: the unit square becomes w x h cells.
    float* m = renderState.modelView;
    // m[0] and m[3] carry the local x axis and m[1] and m[4] the y axis, so scaling after the
    // translation keeps the corner at (x, y).
    m[0] *= w;
    m[3] *= w;
    m[1] *= h;
    m[4] *= h;
    // Turns come after the scaling, so they act about the centre of the w x h cells.
    if (turn == TURN_HALF) rotateAboutCentre(std::numbers::pi_v<float>);
    if (turn == TURN_MIRROR) scaleAboutCentre(1.0f, -1.0f);
    drawTexture(texture);
    popView();
}

void RenderCanvas::drawSprite(std::string_view name, float x, float y, float w, float h, CELL_TURN turn) {
    if (name.empty()) return;
    drawOverCells(getTexture(std::string(name)), x, y, w, h, turn);
}

void RenderCanvas::beginShader(std::string_view program, float r, float g, float b, float a) {
    pushShader();
    useShader(std::string(program));
    // Variables 1 to 4 take the tint; each call needs a matching endShader to pop the shader
    // pushed here.
    setShaderVariable(1, r);
    setShaderVariable(2, g);
    setShaderVariable(3, b);
    setShaderVariable(4, a);
}

void RenderCanvas::endShader() { popShader(); }
