/*
 * Builds each trophy's spell combination from the spell names in its cell text. trophyNames splits
 * the text, trophyMask turns the names into a byte over TROPHY_SPELLS, and init looks that byte up
 * in the save game's trophy bits to set unlocked. At each turn end, empty floor under an unlocked
 * trophy becomes trophy tiles, and the two rows below become home symbols, on which drawOverlay
 * draws the icons.
 */
#include "game/trophy.h"

#include <algorithm>
#include <cstdio>

#include "game/game_manager.h"
#include "game/level.h"
#include "game/note.h"
#include "game/player.h"
#include "game/spells.h"
#include "game/tile_kind.h"

std::vector<std::string> trophyNames(const std::string& text) {
    std::vector<std::string> names;
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash copies the next character literally, so an escaped ';' stays in the name; a
        // lone backslash at the very end is dropped.
        if (text[i] == '\\') {
            if (i + 1 < text.size()) name += text[++i];
        } else if (text[i] == ';') {
            names.push_back(name);
            name.clear();
        } else {
            name += text[i];
        }
    }
    // Text after the last ';' is never pushed: "Key;Fire" gives only "Key".
    return names;
}

uint8_t trophyMask(const Player& player, const std::vector<std::string>& names) {
    uint8_t mask = 0;
    // A trophy spell counts only if the player has a spell with its id and that spell's name is
    // listed. The bit is the TROPHY_SPELLS position, so Bee (id 9) sets bit 6.
    for (int i = 0; i < 8; ++i)
        for (const SpellRecord& spell : player.spells)
            if (spell.id == TROPHY_SPELLS[i] && std::find(names.begin(), names.end(), spell.name) != names.end())
                mask |= static_cast<uint8_t>(1u << i);
    return mask;
}

std::bitset<256> trophiesForRun(const Player& player) {
    uint8_t shown = 0;
    for (int i = 0; i < 8; ++i)
        for (const SpellRecord& spell : player.spells)
            if (spell.id == TROPHY_SPELLS[i] && spell.shown) shown |= static_cast<uint8_t>(1u << i);
    std::bitset<256> bits;
    // Combination m is earned when it contains every shown bit. With shown = 5, masks 5, 7 and 13
    // qualify; with nothing shown, all 256 do.
    for (int m = 0; m < 256; ++m) bits[static_cast<std::size_t>(m)] = (m & shown) == shown;
    return bits;
}

void Trophy::init(int newX, int newY, uint8_t newKind) {
    GameObject::init(newX, newY, newKind);
    unlocked = 0;
    Level& level = game->level;
    const auto found = level.tileData.find(cellKey(newX, newY, level.W));
    const std::string text = found == level.tileData.end() ? "" : unescapeNoteText(found->second);
    if (text.empty()) std::printf("Empty spell list for trophy at %d, %d\n", newX, newY);
    const uint8_t mask = trophyMask(game->player, trophyNames(text));
    spells.clear();
    for (int i = 0; i < 8; ++i)
        if (mask & (1u << i)) spells.push_back(TROPHY_SPELLS[i]);
    // Home is appended last, so spells is never empty, even for mask 0.
    spells.push_back(SPELL_HOME);
    unlocked = game->saveGame->trophies[mask] ? 1 : 0;
    if (!unlocked) sprite = "tile/trophy";
}

void Trophy::afterLoad() { onTurnEnd(); }

void Trophy::onTurnEnd() {
    Level& level = game->level;
    if (unlocked)
        for (int dy = 0; dy < height(); ++dy)
            for (int dx = 0; dx < width(); ++dx)
                if (level.tileAt(x + dx, y + dy, 0) == TILE_EMPTY) level.setTile(x + dx, y + dy, 0, TILE_TROPHY);
    // Rows y+2 and y+3 become the pedestal whether or not the trophy is unlocked. Only empty
    // ground cells change, so tiles already there stay.
    for (int dy = 2; dy < 4; ++dy)
        for (int dx = 0; dx < width(); ++dx)
            if (level.tileAt(x + dx, y + dy, 0) == TILE_EMPTY) level.setTile(x + dx, y + dy, 0, TILE_HOME_SYMBOL);
}

void Trophy::draw(BoardCanvas& canvas, float frameDelta) {
    // Unlocked, the trophy tiles show it instead.
    advanceAnimation(frameDelta);
    if (!unlocked) drawSprite(canvas, sprite);
}

void Trophy::drawOverlay(BoardCanvas& canvas) {
    // The pedestal shows the combination's icons where it is home-symbol floor.
    const Level& level = game->level;
    for (uint32_t id : spells) {
        const SpellRecord* spell = game->player.findSpell(id);
        if (!spell || !spell->hasIcon) continue;
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                if (level.tileAt(x + dx, y + 2 + dy, 0) == TILE_HOME_SYMBOL) {
                    // The "Tile" program shows the matching quarter of the icon in one cell.
                    canvas.beginShader("Tile", 0.5f * static_cast<float>(dx), 0.5f * static_cast<float>(dy), 0.5f, 0.5f);
                    canvas.drawSprite(spell->icon, static_cast<float>(x + dx), static_cast<float>(y + 2 + dy), 1, 1,
                                      TURN_NONE);
                    canvas.endShader();
                }
    }
}

// Only an unlocked trophy burns, and only a locked one is solid.
bool Trophy::burn() { return unlocked != 0; }
bool Trophy::isPushable() { return false; }
bool Trophy::isSolid() { return unlocked == 0; }
