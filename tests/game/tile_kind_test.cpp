/*
 * Checks the tile kind table over every byte value: which kinds sit in the overlay layer, which
 * block movement, that bytes above 31 have no entry, which spell each orb kind carries, and that
 * the 32 entries have distinct names with 17 of them spawning something.
 */
#include "game/tile_kind.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(TileKind, OnlyFlameFogAndSwitchHideLiveInTheOverlay) {
    // Walking all 256 byte values means any kind wrongly added to or dropped from the overlay set
    // fails here, including bytes with no entry.
    for (int kind = 0; kind < 256; kind++) {
        const bool overlay = kind == TILE_FLAME || kind == TILE_FOG || kind == TILE_SWITCH_HIDE;
        EXPECT_EQ(tileLayer(static_cast<uint8_t>(kind)), overlay ? 1 : 0) << kind;
    }
}

TEST(TileKind, BlockingKindsAreExactlyTheWallLikeOnes) {
    const std::set<int> blocking = {TILE_WALL, TILE_BUSH, TILE_GATE_LOCKED, TILE_ROCK, TILE_VOID, TILE_WALL_CRACK};
    for (int kind = 0; kind < 256; kind++) EXPECT_EQ(isBlockingTile(static_cast<uint8_t>(kind)), blocking.count(kind) == 1) << kind;
}

TEST(TileKind, ValuesAbove31AreNotKinds) {
    EXPECT_NE(tileKindInfo(31), nullptr);
    // 31 is the last byte with an entry; each byte checked above it gives null, so a caller must
    // test the pointer before reading through it.
    for (int value : {32, 40, 254, 255}) EXPECT_EQ(tileKindInfo(static_cast<uint8_t>(value)), nullptr) << value;
}

TEST(TileKind, OrbsCarryTheirSpellAndOtherKindsNone) {
    struct Case { uint8_t kind; uint32_t spell; };
    for (Case c : {Case{TILE_ORB_HOME, 0}, Case{TILE_ORB_KEY, 1}, Case{TILE_ORB_FIRE, 2}, Case{TILE_ORB_FLIP, 3},
                   Case{TILE_ORB_SIZE, 4}, Case{TILE_ORB_FLOWER, 5}, Case{TILE_ORB_BUSH, 6}, Case{TILE_ORB_CANCEL, 7}}) {
        EXPECT_EQ(tileKindInfo(c.kind)->spawns, SPAWN_ORB) << int(c.kind);
        EXPECT_EQ(tileKindInfo(c.kind)->orbSpell, c.spell) << int(c.kind);
    }
    EXPECT_EQ(tileKindInfo(TILE_ROCK)->orbSpell, NO_ORB_SPELL);
}

TEST(TileKind, SpawningKindsAndNamesAreDistinct) {
    std::set<std::string> names;
    int spawning = 0;
    for (int kind = 0; kind < TILE_KIND_COUNT; kind++) {
        // The set collapses duplicate names, so the size check below fails if any two kinds share
        // a name.
        names.insert(tileKindInfo(kind)->name);
        spawning += tileKindInfo(kind)->spawns != SPAWN_NONE;
    }
    EXPECT_EQ(names.size(), 32u);
    // Rock, flower, star, end, trophy, note, switch, exit, trophyWarp and eight orbs.
    EXPECT_EQ(spawning, 17);
}

}  // namespace
