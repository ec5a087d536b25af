// Flower: a one-cell decoration grown from level tiles or by the Flower spell.
// It is not pushable; fire and bushes destroy it. Drawn dimmed under the player.
#pragma once

#include "game/game_object.h"

class Flower : public GameObject {
public:
    int width() const override;
    int height() const override;
    bool isPushable() override;
    bool burn() override;
    void draw(BoardCanvas& canvas, float frameDelta) override;
};
