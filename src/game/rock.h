// Rock: a pushable boulder that falls with gravity after every directional
// turn and blocks the player like a wall. Fire stops at it; it is never destroyed.
#pragma once

#include "game/game_object.h"

class Rock : public GameObject {
public:
    bool burn() override;
};
