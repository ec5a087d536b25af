/*
 * Orb setup: the spell comes from the kind's info, or NO_SPELL without info.
 */
#include "game/orb.h"

#include "game/tile_kind.h"

void Orb::init(int newX, int newY, uint8_t newKind) {
    GameObject::init(newX, newY, newKind);
    const TileKindInfo* info = tileKindInfo(newKind);
    spell = info ? info->orbSpell : NO_SPELL;
}
