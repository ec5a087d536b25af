// The renderer's side of the objects' drawing: sprites by name drawn with the
// texture registry over the current board view, and the shader stack for
// tinted drawing.
#pragma once

#include "game/board_canvas.h"

struct TextureRecord;

class RenderCanvas : public BoardCanvas {
public:
    void drawSprite(std::string_view name, float x, float y, float w, float h, CELL_TURN turn) override;
    void beginShader(std::string_view program, float r, float g, float b, float a) override;
    void endShader() override;
};

// Draws `texture` over the w x h board cells whose top-left corner is (x, y).
void drawOverCells(const TextureRecord* texture, float x, float y, float w, float h, CELL_TURN turn = TURN_NONE);
