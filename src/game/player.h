// The Player: the one object the user moves. It lives embedded in the game
// manager, outside the object list and the ObjectGrid. It walks one step per
// direction (half a step while tiny), takes one of three forms (normal, bee,
// goat), collects orbs and stars, and owns the fixed spell list its moves feed.
#pragma once

#include <cstdint>
#include <vector>

#include "game/game_object.h"
#include "game/spells.h"

enum PLAYER_FORM : uint32_t { FORM_NORMAL = 0, FORM_BEE = 1, FORM_GOAT = 2 };

// Facing codes: how the player's sprite looks.
enum FACING : uint32_t { FACING_DOWN = 0, FACING_UP = 1, FACING_LEFT = 2, FACING_RIGHT = 3 };

class Player final : public GameObject {
public:
    // How an input is carried out; NONE drops it without a turn.
    enum MOVE_TYPE : uint8_t { NONE = 0, WALK = 1, PUSH = 2, UNDO = 3, ACTION = 4 };

    std::vector<SpellRecord> spells;     // the fixed spell list, in list order
    SpellRecord* cancelSpell = nullptr;  // the record with id 7 in spells
    uint8_t tiny = 0;
    uint32_t form = FORM_NORMAL;
    uint32_t facing = FACING_DOWN;
    uint8_t stuck = 0;                   // overlapping something that blocks it: objects may enter its cells

    // Inline, and Player is final: the rules ask these in every cell loop.
    int width() const override { return tiny ? 1 : 2; }
    int height() const override { return tiny ? 1 : 2; }
    void gridAdd() override {}
    void gridRemove() override {}
    bool isSolid() override;
    void draw(BoardCanvas& canvas, float frameDelta) override;

    // Classifies an input without changing anything.
    MOVE_TYPE checkMove(GAME_MANAGER_INPUT input);
    // Carries out a walk or push for a direction input, turns the player, and
    // feeds every spell.
    void doMove(GAME_MANAGER_INPUT input, MOVE_TYPE moveType);
    // May the player, standing at (px, py), move its footprint to (nx, ny)?
    bool canMoveTo(int px, int py, int nx, int ny);
    // Does anything that blocks the player lie in its footprint at (px, py)?
    bool isBlockedAt(int px, int py);
    // Does some cell of the player's rectangle lie in the object's rectangle?
    bool overlapsPlayer(const GameObject& object) const;
    // The first object under the player whose action does something, its
    // cells scanned column by column; null when there is none.
    GameObject* actionObject() const;
    // Collects the orbs and stars under the player; true when any was collected.
    bool collectAt();
    // Lets every rock fall as far as gravity takes it, lower rocks first.
    void fallRocks();
    // Chooses the sprite for the form, size, facing and orientation.
    void refreshSprite();
    // The record with spell id `id`, or null.
    SpellRecord* findSpell(uint32_t id);
    // Places the player at (px, py) with its drawn position snapped there.
    void placeAt(int px, int py);

private:
    int stepSize() const { return tiny ? 1 : 2; }
    void breakCracks();
};
