// Orb: the pickup that unlocks a spell. `spell` is the spell id its kind
// stands for (0-7), or NO_SPELL for a kind that carries none.
#pragma once

#include <cstdint>

#include "game/game_object.h"

class Orb : public GameObject {
public:
    static constexpr uint32_t NO_SPELL = 11;
    uint32_t spell = NO_SPELL;

    void init(int x, int y, uint8_t kind) override;
};
