/*
 * Maps each tile kind byte to its properties through one table indexed by the kind value. The rows
 * must therefore stay in TileKind's order and number exactly TILE_KIND_COUNT. Every lookup
 * range-checks the byte first, so 32 to 255, TILE_OUTSIDE included, get no entry: they read as
 * layer 0 and not blocking.
 */
#include "game/tile_kind.h"

namespace {

// Orb rows carry their spell index, 0 to 7, and every other row has NO_ORB_SPELL. The layer-1 rows
// are flame, fog and switchHide. The blocking rows are wall, bush, gateLocked, rock, void and
// wallCrack.
const TileKindInfo KIND_TABLE[TILE_KIND_COUNT] = {
    {"empty", 0, nullptr, SPAWN_NONE, NO_ORB_SPELL, false},
    {"wall", 0, "tile/wall", SPAWN_NONE, NO_ORB_SPELL, true},
    {"bush", 0, "tile/bush", SPAWN_NONE, NO_ORB_SPELL, true},
    {"gateLocked", 0, "tile/gateLocked", SPAWN_NONE, NO_ORB_SPELL, true},
    {"gateOpen", 0, "tile/gateOpen", SPAWN_NONE, NO_ORB_SPELL, false},
    {"rock", 0, "tile/rock", SPAWN_ROCK, NO_ORB_SPELL, true},
    {"flower", 0, "tile/flower", SPAWN_FLOWER, NO_ORB_SPELL, false},
    {"flame", 1, "tile/flame0", SPAWN_NONE, NO_ORB_SPELL, false},
    {"orbHome", 0, "tile/orbHome", SPAWN_ORB, 0, false},
    {"orbKey", 0, "tile/orbKey", SPAWN_ORB, 1, false},
    {"orbFire", 0, "tile/orbFire", SPAWN_ORB, 2, false},
    {"orbFlip", 0, "tile/orbFlip", SPAWN_ORB, 3, false},
    {"orbSize", 0, "tile/orbSize", SPAWN_ORB, 4, false},
    {"orbFlower", 0, "tile/orbFlower", SPAWN_ORB, 5, false},
    {"orbBush", 0, "tile/orbBush", SPAWN_ORB, 6, false},
    {"void", 0, "tile/void", SPAWN_NONE, NO_ORB_SPELL, true},
    {"fog", 1, "tile/fog0", SPAWN_NONE, NO_ORB_SPELL, false},
    {"homeSymbol", 0, "tile/homeSymbol", SPAWN_NONE, NO_ORB_SPELL, false},
    {"star", 0, "tile/star", SPAWN_STAR, NO_ORB_SPELL, false},
    {"end", 0, "tile/end0", SPAWN_HOLE_MANAGER, NO_ORB_SPELL, false},
    {"trophy", 0, "tile/trophyUnlocked", SPAWN_TROPHY, NO_ORB_SPELL, false},
    {"orbCancel", 0, "tile/orbCancel", SPAWN_ORB, 7, false},
    {"note", 0, "tile/note", SPAWN_NOTE, NO_ORB_SPELL, false},
    {"wallCrack", 0, "tile/wallCrack", SPAWN_NONE, NO_ORB_SPELL, true},
    {"switch", 0, "tile/switch", SPAWN_SWITCH, NO_ORB_SPELL, false},
    {"switchHide", 1, "tile/switchHide", SPAWN_NONE, NO_ORB_SPELL, false},
    {"exit", 0, "tile/exit", SPAWN_EXIT_MANAGER, NO_ORB_SPELL, false},
    {"stone", 0, "tile/stone", SPAWN_NONE, NO_ORB_SPELL, false},
    {"compactStone", 0, "tile/compactStone0", SPAWN_NONE, NO_ORB_SPELL, false},
    {"trophyWarp", 0, "tile/trophyWarp", SPAWN_TROPHY_WARP, NO_ORB_SPELL, false},
    {"water", 0, "tile/water", SPAWN_NONE, NO_ORB_SPELL, false},
    {"sand", 0, "tile/sand", SPAWN_NONE, NO_ORB_SPELL, false},
};

}  // namespace

// This one comparison guards the array; without it, kind 32 would read past the table's end.
const TileKindInfo* tileKindInfo(uint8_t kind) { return kind < TILE_KIND_COUNT ? &KIND_TABLE[kind] : nullptr; }

int tileLayer(uint8_t kind) {
    const TileKindInfo* info = tileKindInfo(kind);
    return info ? info->layer : 0;
}

bool isBlockingTile(uint8_t kind) {
    const TileKindInfo* info = tileKindInfo(kind);
    // A null entry counts as not blocking, so TILE_OUTSIDE never stops an object through this
    // test.
    return info && info->stopsObjects;
}
