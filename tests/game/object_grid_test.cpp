/*
 * Checks the bucket grid, which files each object under the six-cell square that holds its
 * top-left board cell. Each bucket is a linked list through the objects' next pointers, with the
 * newest object at its head. Box is a plain object of any size, and Room sizes the level and the
 * grid alike, so every position is in board cells. The tests cover sizing, filing, cell lookup,
 * removal, rebuilding and isAreaFree.
 */
#include "game/object_grid.h"

#include <gtest/gtest.h>

#include "game/level.h"
#include "game/tile_kind.h"

namespace {

// A plain object of any size that files itself into the test's grid.
class Box : public GameObject {
public:
    Box(ObjectGrid& grid, int32_t bx, int32_t by, int w = 2, int h = 2) : grid(grid), w(w), h(h) {
        x = bx;
        y = by;
    }
    int width() const override { return w; }
    int height() const override { return h; }
    void gridAdd() override { grid.add(this); }
    void gridRemove() override { grid.remove(this); }

private:
    ObjectGrid& grid;
    int w, h;
};

// A room of levelW x levelH level cells at board resolution with a sized grid.
struct Room {
    // expand takes the level to board resolution, so a 7 x 7 room is 14 x 14 board cells split
    // into 3 x 3 buckets.
    Room(uint32_t levelW, uint32_t levelH) {
        level.resize(levelW, levelH);
        level.expand();
        grid.resize(levelW, levelH);
    }
    Box* place(int32_t x, int32_t y, int w = 2, int h = 2) {
        objects.push_back(std::make_unique<Box>(grid, x, y, w, h));
        grid.add(objects.back().get());
        return static_cast<Box*>(objects.back().get());
    }
    Level level;
    ObjectGrid grid;
    std::vector<std::unique_ptr<GameObject>> objects;
};

// Buckets per row are twice the level width divided by six, rounded up, with at least one: 4 gives
// 8 board cells and 2 buckets, 27 gives 54 and 9, and 0 still gives 1. count is that figure times
// the rows found the same way, and every bucket starts empty.
TEST(ObjectGrid, SizedFromTheLevelResolutionInSixCellBuckets) {
    struct Case { uint32_t w, h; uint64_t perRow, count; };
    for (Case c : {Case{1, 1, 1, 1}, Case{3, 3, 1, 1}, Case{4, 1, 2, 2}, Case{7, 1, 3, 3}, Case{7, 7, 3, 9}, Case{27, 27, 9, 81},
                   Case{0, 0, 1, 1}}) {
        ObjectGrid grid;
        grid.resize(c.w, c.h);
        EXPECT_EQ(grid.bucketsPerRow, c.perRow) << c.w << "x" << c.h;
        EXPECT_EQ(grid.bucketCount, c.count) << c.w << "x" << c.h;
        EXPECT_EQ(grid.buckets, std::vector<GameObject*>(c.count, nullptr));
    }
}

// bucketOf divides each coordinate by six and clamps to the last bucket: (13, 7) is column 2, row
// 1, so 1 * 3 + 2 = 5, and (100, 100) clamps to 8. Both boxes file into bucket 5, and the later
// one becomes its head.
TEST(ObjectGrid, ObjectsJoinTheBucketOfTheirTopLeftCellClampedToTheGrid) {
    Room room(7, 7);
    EXPECT_EQ(room.grid.bucketOf(0, 0), 0u);
    EXPECT_EQ(room.grid.bucketOf(6, 0), 1u);
    EXPECT_EQ(room.grid.bucketOf(13, 7), 5u);
    EXPECT_EQ(room.grid.bucketOf(100, 100), 8u);
    Box* first = room.place(12, 6);
    Box* second = room.place(16, 10);
    EXPECT_EQ(room.grid.buckets[5], second) << "push-front";
    EXPECT_EQ(second->next, first);
}

// Each box sits in the queried cell's bucket or the one to its left, above or up-left; for example
// (11, 0) is in bucket 1 and covers cell 12 in bucket 2. Rectangle ends are exclusive, so x + w
// and y + h miss.
TEST(ObjectGrid, ObjectAtFindsCornersOneBucketUpOrLeft) {
    struct Case { const char* what; int32_t ox, oy, w, h, cx, cy; };
    for (Case c : {Case{"same bucket", 2, 2, 2, 2, 3, 3},
                   Case{"left neighbour", 11, 0, 2, 2, 12, 0},
                   Case{"upper neighbour", 0, 5, 2, 2, 0, 6},
                   Case{"up-left neighbour", 5, 5, 2, 2, 6, 6},
                   Case{"tiny object", 7, 7, 1, 1, 7, 7}}) {
        Room one(7, 7);
        Box* box = one.place(c.ox, c.oy, c.w, c.h);
        EXPECT_EQ(one.grid.objectAt(c.cx, c.cy), box) << c.what;
        EXPECT_EQ(one.grid.objectAt(c.ox + c.w, c.oy), nullptr) << c.what << ": right of the rectangle";
        EXPECT_EQ(one.grid.objectAt(c.ox, c.oy + c.h), nullptr) << c.what << ": below the rectangle";
    }
}

// The later box heads the shared bucket and is found first while live. Once it is flagged removed,
// the walk goes on to the earlier box, and (4, 4), which only the removed box covers, finds
// nothing.
TEST(ObjectGrid, ObjectAtSkipsRemovedObjectsAndFindsTheNextOne) {
    Room room(7, 7);
    Box* under = room.place(2, 2);
    Box* over = room.place(3, 3);  // in front in the same bucket
    EXPECT_EQ(room.grid.objectAt(3, 3), over);
    over->removed = 1;
    EXPECT_EQ(room.grid.objectAt(3, 3), under);
    EXPECT_EQ(room.grid.objectAt(4, 4), nullptr);
}

// All three boxes share bucket 0 in the order c, b, a. Unlinking b joins c to a, and a second
// removal changes nothing.
TEST(ObjectGrid, RemoveUnlinksFromTheMiddleAndClearsNext) {
    Room room(7, 7);
    Box* a = room.place(0, 0);
    Box* b = room.place(2, 0);
    Box* c = room.place(4, 0);
    room.grid.remove(b);
    EXPECT_EQ(b->next, nullptr);
    EXPECT_EQ(room.grid.buckets[0], c);
    EXPECT_EQ(c->next, a);
    EXPECT_EQ(room.grid.objectAt(2, 0), nullptr);
    room.grid.remove(b);  // removing twice is harmless
    EXPECT_EQ(c->next, a);
}

// After rebuild, a is filed in bucket 8 from (12, 12) and b is alone in bucket 0. The removed box
// at (8, 8) is neither filed in bucket 4 nor left linked to anything.
TEST(ObjectGrid, RebuildRefilesLiveObjectsInListOrder) {
    Room room(7, 7);
    Box* a = room.place(0, 0);
    Box* b = room.place(2, 0);
    Box* gone = room.place(8, 8);
    // Positions changed behind the grid's back, as after restoring a snapshot.
    a->x = 12;
    a->y = 12;
    gone->removed = 1;
    room.grid.rebuild(room.objects);
    EXPECT_EQ(room.grid.buckets[0], b);
    EXPECT_EQ(b->next, nullptr);
    EXPECT_EQ(room.grid.buckets[8], a);
    EXPECT_EQ(room.grid.buckets[4], nullptr);
    EXPECT_EQ(gone->next, nullptr);
    EXPECT_EQ(room.grid.objectAt(13, 13), a);
}

// The half-open rectangle (4, 4) to (6, 6) covers board cells 4 and 5 on each axis, so the tile at
// (5, 4) lies inside it. On layer 0, walls, bushes, locked gates, rock tiles, void and cracked
// walls block; open gates, water and the unknown kind 40 do not, and neither do the layer 1 kinds
// tried here.
TEST(IsAreaFree, TilesObjectsAndThePlayerDecide) {
    struct TileCase { const char* what; int layer; uint8_t kind; bool free; };
    for (TileCase c : {TileCase{"floor", 0, TILE_EMPTY, true}, TileCase{"wall", 0, TILE_WALL, false},
                       TileCase{"bush", 0, TILE_BUSH, false}, TileCase{"locked gate", 0, TILE_GATE_LOCKED, false},
                       TileCase{"rock tile", 0, TILE_ROCK, false}, TileCase{"void", 0, TILE_VOID, false},
                       TileCase{"cracked wall", 0, TILE_WALL_CRACK, false}, TileCase{"open gate", 0, TILE_GATE_OPEN, true},
                       TileCase{"water", 0, TILE_WATER, true}, TileCase{"not a kind", 0, 40, true},
                       TileCase{"fog", 1, TILE_FOG, true}, TileCase{"switch-hidden", 1, TILE_SWITCH_HIDE, true},
                       TileCase{"flame", 1, TILE_FLAME, true}}) {
        Room room(4, 4);
        room.level.setTile(5, 4, c.layer, c.kind);
        EXPECT_EQ(room.grid.isAreaFree(room.level, {}, nullptr, 4, 4, 6, 6), c.free) << c.what;
    }
}

// A rectangle with no width or height is free even off the board. Otherwise it must lie within the
// 8 x 8 board, so an x1 of 9 or an x0 of -1 fails.
TEST(IsAreaFree, EmptyRectangleIsFreeWithoutLookingAndEdgesAreNot) {
    Room room(4, 4);
    EXPECT_TRUE(room.grid.isAreaFree(room.level, {}, nullptr, -5, -5, -5, 3));
    EXPECT_TRUE(room.grid.isAreaFree(room.level, {}, nullptr, 0, 9, 3, 9));
    EXPECT_TRUE(room.grid.isAreaFree(room.level, {}, nullptr, 6, 6, 8, 8));
    EXPECT_FALSE(room.grid.isAreaFree(room.level, {}, nullptr, 7, 6, 9, 8));
    EXPECT_FALSE(room.grid.isAreaFree(room.level, {}, nullptr, -1, 0, 1, 2));
}

// The mover's own rectangle never blocks it. The other box, covering x 4..5, blocks any rectangle
// that reaches x 4 until it is flagged removed.
TEST(IsAreaFree, OtherObjectsBlockButTheMoverDoesNot) {
    Room room(4, 4);
    Box* mover = room.place(2, 2);
    Box* other = room.place(4, 2);
    EXPECT_TRUE(room.grid.isAreaFree(room.level, {}, mover, 2, 2, 4, 4));
    EXPECT_FALSE(room.grid.isAreaFree(room.level, {}, mover, 3, 2, 5, 4));
    other->removed = 1;
    EXPECT_TRUE(room.grid.isAreaFree(room.level, {}, mover, 3, 2, 5, 4));
}

// PlayerArea holds x, y, width, height and the stuck flag. A standing player blocks a rectangle
// that reaches column 4 but not one that ends there; a stuck player blocks nothing, and a tiny one
// blocks only its cell (5, 5).
TEST(IsAreaFree, PlayerBlocksUnlessStuck) {
    Room room(4, 4);
    const PlayerArea standing{4, 4, 2, 2, false};
    const PlayerArea stuck{4, 4, 2, 2, true};
    const PlayerArea tiny{5, 5, 1, 1, false};
    EXPECT_FALSE(room.grid.isAreaFree(room.level, standing, nullptr, 2, 4, 4 + 1, 6));
    EXPECT_TRUE(room.grid.isAreaFree(room.level, standing, nullptr, 2, 4, 4, 6));
    EXPECT_TRUE(room.grid.isAreaFree(room.level, stuck, nullptr, 4, 4, 6, 6));
    EXPECT_TRUE(room.grid.isAreaFree(room.level, tiny, nullptr, 4, 4, 5, 6));
    EXPECT_FALSE(room.grid.isAreaFree(room.level, tiny, nullptr, 4, 4, 6, 6));
}

}  // namespace
