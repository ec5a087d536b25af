// Switch: flipped once for the whole game (the save game's switchFlipped),
// by the action input or by fire or a bush; flipping opens every switch-hidden
// cell. Bees cannot flip it.
#pragma once

#include <string>

#include "game/game_object.h"

class Switch : public GameObject {
public:
    void init(int x, int y, uint8_t kind) override;
    void draw(BoardCanvas& canvas, float frameDelta) override;
    bool burn() override;
    bool actionPress() override;
    bool hasAction() override;
    std::string actionLabel() override;
};
