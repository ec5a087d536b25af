// The save game's fields besides the undo history: the trophies won, whether
// the file holds a game to continue, and the switch flag (switch-hidden cells
// are open for good once a switch has been flipped).
#pragma once

#include <bitset>

struct SaveGameFields {
    std::bitset<256> trophies;
    bool hasGame = false;
    bool switchFlipped = false;
};
