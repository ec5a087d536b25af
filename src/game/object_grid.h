// ObjectGrid: the spatial index of the live board objects, in buckets of 6 x 6
// board cells. An object sits in the bucket of its top-left cell, in a singly
// linked list through its `next` field; the grid links objects but never owns
// them. The player is never in it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/game_object.h"

struct Level;

// The player's rectangle in board cells and whether it is stuck (overlapping
// something that blocks it, in which case objects may enter its cells).
struct PlayerArea {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool stuck = false;
};

constexpr int32_t GRID_BUCKET_CELLS = 6;

class ObjectGrid {
public:
    uint64_t bucketsPerRow = 0;
    uint64_t bucketCount = 0;
    std::vector<GameObject*> buckets;  // head of each bucket's list, null when empty

    // Sizes the grid for a room of levelW x levelH level cells (2W x 2H board
    // cells), every bucket empty. Called with the board size after a snapshot
    // restore, which only makes the grid larger than needed.
    void resize(uint32_t levelW, uint32_t levelH);
    // The bucket holding an object whose top-left cell is (x, y).
    uint64_t bucketOf(int32_t x, int32_t y) const;

    // Push-front into the bucket of the object's (x, y).
    void add(GameObject* object);
    // Unlink from the bucket of the object's (x, y); its `next` becomes null.
    void remove(GameObject* object);
    // Empties every bucket, then lets every object of the list that is not
    // removed enter again (through its gridAdd), in list order.
    void rebuild(const std::vector<std::unique_ptr<GameObject>>& objects);

    // The first object not removed whose rectangle holds board cell (x, y), or
    // null. Searches the cell's bucket and the ones above, left and up-left: an
    // object is at most two cells wide, so its corner is at most one bucket away.
    // Inline: the rules ask it several times for every cell a move touches.
    GameObject* objectAt(int32_t x, int32_t y) const {
        if (bucketCount == 0) return nullptr;
        // Divided as unsigned numbers (cheaper): a negative coordinate becomes
        // a huge bucket number and takes the edge path below, as it must.
        const int64_t bx = static_cast<uint32_t>(x) / GRID_BUCKET_CELLS, by = static_cast<uint32_t>(y) / GRID_BUCKET_CELLS;
        const int64_t perRow = static_cast<int64_t>(bucketsPerRow);
        const int64_t here = bx + by * perRow;
        // Away from the top and left edges the four buckets are distinct and
        // on the grid: no clamping, no repeats (the case of almost every call).
        if (bx < 1 || by < 1 || bx >= perRow || here >= static_cast<int64_t>(bucketCount))
            return objectAtNearEdge(x, y);
        GameObject* const* bucket = buckets.data() + here;
        GameObject* found = nullptr;
        if (bucket[0] && (found = coveringObject(bucket[0], x, y))) return found;
        if (bucket[-perRow] && (found = coveringObject(bucket[-perRow], x, y))) return found;
        if (bucket[-1] && (found = coveringObject(bucket[-1], x, y))) return found;
        if (bucket[-perRow - 1]) found = coveringObject(bucket[-perRow - 1], x, y);
        return found;
    }

    // May `mover` occupy the board cells [x0, x1) x [y0, y1)? Not when a cell is
    // outside the board, holds a blocking ground kind, is covered by another
    // object, or lies in the player's rectangle while the player is not stuck.
    bool isAreaFree(const Level& level, const PlayerArea& player, const GameObject* mover, int32_t x0, int32_t y0,
                    int32_t x1, int32_t y1) const;

private:
    // objectAt for a cell in the first bucket row or column or off the grid,
    // where searched buckets may clamp to the same one.
    GameObject* objectAtNearEdge(int32_t x, int32_t y) const;
    // The first object of one bucket's list that is not removed and holds (x, y).
    static GameObject* coveringObject(GameObject* head, int32_t x, int32_t y);
};
