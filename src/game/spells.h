// Spells: the records of the player's fixed spell list, the matching of each
// walked direction against their sequences, and the effect of each spell.
// A record's progress counts the codes matched so far; it equals the sequence
// length exactly on the input that cast the spell, and the next input resets it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_input.h"

class GameManager;
class Player;

// Sequence codes: a direction to walk, or any direction.
enum SPELL_CODE : uint32_t { CODE_UP = 0, CODE_RIGHT = 1, CODE_DOWN = 2, CODE_LEFT = 3, CODE_ANY = 4 };

// Spell ids, the values the effect dispatcher takes (also the orb spell indexes 0-7).
enum SPELL_ID : uint32_t {
    SPELL_HOME = 0,
    SPELL_KEY = 1,
    SPELL_FIRE = 2,
    SPELL_FLIP = 3,
    SPELL_SIZE = 4,
    SPELL_FLOWER = 5,
    SPELL_BUSH = 6,
    SPELL_CANCEL = 7,
    SPELL_FOG = 8,
    SPELL_BEE = 9,
    SPELL_GOAT = 10,
};

struct SpellRecord {
    uint32_t id = 0;
    std::string icon;               // "tile/homeSymbol" + name, when hasIcon
    std::vector<uint32_t> sequence;
    uint8_t progress = 0;           // codes matched so far
    uint8_t shownProgress = 0;      // progress at the end of the previous turn (HUD)
    double lastInputTime = -999;    // milliseconds of the last matched input
    float hudFill = 0;              // eased fill of the HUD line
    uint8_t unlocked = 0;
    uint8_t hasIcon = 1;
    uint8_t shown = 0;              // the HUD shows the line
    uint8_t secret = 0;             // lenient matching; cleared on the first cast
    std::string name;

    bool complete() const { return progress == sequence.size(); }
};

// Converts letters to codes: u r d l a; every other character is skipped.
std::vector<uint32_t> sequenceFromText(const std::string& text);

// Replaces the player's spell list with the fixed list (fresh progress, the
// three secret spells unlocked), points cancelSpell at Cancel, and resets
// the player to its normal, full-size form.
void buildSpellList(Player& player);

// Feeds one direction input to a record; casts the spell and returns
// true when the input completed its sequence.
bool feedSpell(GameManager& game, SpellRecord& record, GAME_MANAGER_INPUT input);

// The effect of spell `id`, cast by the direction input `input`.
void castSpell(GameManager& game, uint32_t id, GAME_MANAGER_INPUT input);

// A fire beam leaving cell (x, y) in direction (dx, dy): burns through the
// cells it can enter and leaves a flame on each.
void fireBeam(GameManager& game, int x, int y, int dx, int dy);

// Grows a bush on cell (x, y) when the cell and the object on it allow it.
void growBush(GameManager& game, int x, int y);
