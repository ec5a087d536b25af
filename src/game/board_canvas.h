// What the objects draw with: the renderer implements it over the board view
// (one unit per board cell), so the rules name sprites and shaders without
// knowing how they reach the screen. A canvas draws in the order it is called.
#pragma once

#include <string_view>

// How a picture drawn over board cells is turned: not, upside down, or
// mirrored top to bottom.
enum CELL_TURN { TURN_NONE, TURN_HALF, TURN_MIRROR };

class BoardCanvas {
public:
    virtual ~BoardCanvas() = default;
    // Draws the named sprite over the w x h board cells whose top-left corner
    // is (x, y); an empty or unknown name draws nothing.
    virtual void drawSprite(std::string_view name, float x, float y, float w, float h, CELL_TURN turn) = 0;
    // Until the matching endShader, sprites are drawn with the named program
    // and its four parameters (a tint: red, green, blue, alpha).
    virtual void beginShader(std::string_view program, float r, float g, float b, float a) = 0;
    virtual void endShader() = 0;
};
