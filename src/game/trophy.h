// Trophies: one per combination of spells, unlocked once a run has been
// finished with no spell shown outside that combination; an unlocked trophy
// leaves its trophy tiles and shows its spells' icons on a pedestal of home
// symbols. A combination is a mask byte over the trophy spells, so the save
// game keeps 256 trophy bits.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game_object.h"

class Player;

// Bit i of a mask stands for the spell with id TROPHY_SPELLS[i]:
// Key, Fire, Flip, Size, Flower, Bush, Bee, Goat.
constexpr uint32_t TROPHY_SPELLS[8] = {1, 2, 3, 4, 5, 6, 9, 10};

// The names of a trophy text (already unescaped of the level's escapes): each
// runs up to the next ";" that no "\" escapes; a name without its ";" is dropped.
std::vector<std::string> trophyNames(const std::string& text);

// The mask of the trophy spells whose player spell name is among `names`.
uint8_t trophyMask(const Player& player, const std::vector<std::string>& names);

// The trophy bits a finished run earns: every combination that holds each
// trophy spell shown in the run (a spell the player lacks counts as not shown).
std::bitset<256> trophiesForRun(const Player& player);

class Trophy : public GameObject {
public:
    uint8_t unlocked = 0;
    std::vector<uint32_t> spells;  // the combination in table order, then Home (0)

    void init(int x, int y, uint8_t kind) override;
    void afterLoad() override;
    void onTurnEnd() override;
    void draw(BoardCanvas& canvas, float frameDelta) override;
    void drawOverlay(BoardCanvas& canvas) override;
    bool burn() override;
    bool isPushable() override;
    bool isSolid() override;
};
