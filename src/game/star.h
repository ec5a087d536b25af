// Star: collected by the player; the world room's run ends when none is left.
// It clears a little fog around itself when its room is built; fire and
// bushes destroy it.
#pragma once

#include "game/game_object.h"

class Star : public GameObject {
public:
    void afterLoad() override;
};
