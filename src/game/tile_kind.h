// The 32 tile kinds: the byte values stored in a board cell, with their layer,
// default sprite, the object a room spawns from them and whether they stop
// objects. Values 32 to 254 are not kinds (no sprite, not enterable); 255 is
// what a read outside the board gives.
#pragma once

#include <cstdint>

enum TileKind : uint8_t {
    TILE_EMPTY = 0,
    TILE_WALL = 1,
    TILE_BUSH = 2,
    TILE_GATE_LOCKED = 3,
    TILE_GATE_OPEN = 4,
    TILE_ROCK = 5,
    TILE_FLOWER = 6,
    TILE_FLAME = 7,
    TILE_ORB_HOME = 8,
    TILE_ORB_KEY = 9,
    TILE_ORB_FIRE = 10,
    TILE_ORB_FLIP = 11,
    TILE_ORB_SIZE = 12,
    TILE_ORB_FLOWER = 13,
    TILE_ORB_BUSH = 14,
    TILE_VOID = 15,
    TILE_FOG = 16,
    TILE_HOME_SYMBOL = 17,
    TILE_STAR = 18,
    TILE_END = 19,
    TILE_TROPHY = 20,
    TILE_ORB_CANCEL = 21,
    TILE_NOTE = 22,
    TILE_WALL_CRACK = 23,
    TILE_SWITCH = 24,
    TILE_SWITCH_HIDE = 25,
    TILE_EXIT = 26,
    TILE_STONE = 27,
    TILE_COMPACT_STONE = 28,
    TILE_TROPHY_WARP = 29,
    TILE_WATER = 30,
    TILE_SAND = 31,
};

constexpr int TILE_KIND_COUNT = 32;
constexpr uint8_t TILE_OUTSIDE = 255;

// The object class a room builds from a tile kind when it is entered.
enum SPAWNED_OBJECT : uint8_t {
    SPAWN_NONE,
    SPAWN_ROCK,
    SPAWN_FLOWER,
    SPAWN_ORB,
    SPAWN_STAR,
    SPAWN_HOLE_MANAGER,
    SPAWN_TROPHY,
    SPAWN_NOTE,
    SPAWN_SWITCH,
    SPAWN_EXIT_MANAGER,
    SPAWN_TROPHY_WARP,
};

constexpr uint32_t NO_ORB_SPELL = 11;

struct TileKindInfo {
    const char* name;           // the kind's name in code and in room maps' legends
    uint8_t layer;              // 0 ground, 1 overlay (flame, fog, switchHide)
    const char* defaultSprite;  // texture name, or nullptr for none (empty)
    SPAWNED_OBJECT spawns;
    uint32_t orbSpell;          // the spell index of a spawned Orb, NO_ORB_SPELL otherwise
    bool stopsObjects;          // blocks objects in isAreaFree
};

// The table entry of a kind, or nullptr for a value that is not a kind (32 to 255).
const TileKindInfo* tileKindInfo(uint8_t kind);

// The layer a kind lives in; values that are not kinds belong to layer 0.
int tileLayer(uint8_t kind);

// True for the kinds that stop an object or the player like a wall: wall,
// bush, gateLocked, rock, void and wallCrack. Applied to objects' kinds (a
// Rock blocks), and the set isAreaFree uses for tiles.
bool isBlockingTile(uint8_t kind);
