// GameManager: the state of the game in play. It owns the embedded Player, the
// object list (in spawn order) and the ObjectGrid that indexes its live objects,
// and works on the board of the Level it was given. Objects are deleted only by
// the end-of-turn sweep or when the list is replaced; the grid always holds
// exactly the objects of the list that have not been swept, at their (x, y).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/game_object.h"
#include "game/object_grid.h"
#include "game/player.h"

struct Level;

// What happened in this frame's turns, for the turn sounds.
struct SoundFlags {
    bool collected = false;
    bool broke = false;
    bool burnt = false;
    bool spellAdvanced = false;
    bool pushed = false;
    bool switched = false;
    bool undone = false;
};

class GameManager {
public:
    explicit GameManager(Level& level);
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;
    ~GameManager();

    Level& level;

    bool endingMode = false;    // the ending room is being played
    bool endingBanner = false;  // shown with the ending; cleared by the Home spell
    SoundFlags soundFlags;
    Player player;
    bool noteOpen = false;      // a note's image is shown; every turn closes it
    float starCounterPulse = 0;
    int32_t starsRemaining = 0;
    bool worldFlipped = false;  // gravity points up; up and down swap for spells
    bool clearFlamesNextMove = false;
    int32_t homeX = 13, homeY = 13;  // the room's home point, in level cells
    bool zoomed = false;

    std::vector<std::unique_ptr<GameObject>> objects;  // spawn order
    ObjectGrid grid;

    // Builds the objects of a freshly expanded room from its marker tiles, in
    // row-major order of the even cells (each marker is cleared from its level
    // cell), gives each its afterLoad, and sweeps those that removed themselves.
    void spawnRoomObjects();
    // Takes ownership of a new object at the end of the list.
    GameObject* addObject(std::unique_ptr<GameObject> object);
    // The first live object covering board cell (x, y), or null.
    GameObject* objectAt(int x, int y) const;
    // May `mover` occupy the cells [x0, x1) x [y0, y1)?
    bool isAreaFree(const GameObject* mover, int x0, int y0, int x1, int y1) const;
    // Deletes every object marked removed; rebuilds the grid when any went.
    void sweepRemoved();
    // Deletes every object and empties the grid.
    void deleteObjects();
    // Counts the stars (kind 18) in the list.
    int32_t countStars() const;
    // The save game's switch flag: switch-hidden cells are open.
    bool switchFlipped() const;
    void setSwitchFlipped();
    // The setting "diagetic cheat code": casting Bee also unlocks the ordinary spells.
    bool cheatCodeEnabled() const;
};

// True only while the game manager replays recorded turns: objects and the
// player snap to their targets and no particles are created.
extern bool redoing;
