/*
 * Keeps ObjectGrid's bucket lists. Objects are linked and unlinked by their current (x, y), so an
 * object has to be removed before its coordinates change and added after; otherwise remove
 * searches the wrong bucket and leaves the object linked where it was. Every lookup clamps its
 * bucket index into the grid, so off-board cells fold onto edge buckets instead of indexing
 * outside the vector.
 */
#include "game/object_grid.h"

#include <algorithm>

#include "game/level.h"
#include "game/tile_kind.h"

// Example: a 5 x 5 room has 10 x 10 board cells, giving (10 - 1) / 6 + 1 = 2 buckets per row and 4
// in all; a zero-wide room gives -1 / 6 + 1 = 1.
void ObjectGrid::resize(uint32_t levelW, uint32_t levelH) {
    // Signed arithmetic keeps an empty room at one bucket instead of wrapping.
    bucketsPerRow = static_cast<uint64_t>((2 * static_cast<int64_t>(levelW) - 1) / GRID_BUCKET_CELLS + 1);
    const uint64_t rows = static_cast<uint64_t>((2 * static_cast<int64_t>(levelH) - 1) / GRID_BUCKET_CELLS + 1);
    bucketCount = bucketsPerRow * rows;
    buckets.assign(bucketCount, nullptr);
}

uint64_t ObjectGrid::bucketOf(int32_t x, int32_t y) const {
    const int64_t index = x / GRID_BUCKET_CELLS + static_cast<int64_t>(y / GRID_BUCKET_CELLS) * static_cast<int64_t>(bucketsPerRow);
    // Division truncates toward zero, so x from -5 to 5 all land in column 0; an index below 0 or
    // past the end clamps to the first or last bucket.
    return static_cast<uint64_t>(std::clamp<int64_t>(index, 0, static_cast<int64_t>(bucketCount) - 1));
}

void ObjectGrid::add(GameObject* object) {
    // With no buckets the object is simply not linked.
    if (bucketCount == 0) return;
    GameObject*& head = buckets[bucketOf(object->x, object->y)];
    object->next = head;
    head = object;
}

void ObjectGrid::remove(GameObject* object) {
    if (bucketCount > 0) {
        // link points at the pointer that leads to the node, so unlinking the head and unlinking a
        // later node are the same assignment.
        for (GameObject** link = &buckets[bucketOf(object->x, object->y)]; *link; link = &(*link)->next) {
            if (*link == object) {
                *link = object->next;
                break;
            }
        }
    }
    // Cleared even when the object was not found in that bucket.
    object->next = nullptr;
}

void ObjectGrid::rebuild(const std::vector<std::unique_ptr<GameObject>>& objects) {
    std::fill(buckets.begin(), buckets.end(), nullptr);
    // All links are cleared first, so a removed object that stays in the list no longer points
    // into a rebuilt chain.
    for (const auto& object : objects) object->next = nullptr;
    for (const auto& object : objects) {
        if (!object->removed) object->gridAdd();
    }
}

GameObject* ObjectGrid::coveringObject(GameObject* head, int32_t x, int32_t y) {
    for (GameObject* object = head; object; object = object->next) {
        if (object->removed) continue;
        if (x >= object->x && x < object->x + object->width() && y >= object->y && y < object->y + object->height())
            return object;
    }
    return nullptr;
}

GameObject* ObjectGrid::objectAtNearEdge(int32_t x, int32_t y) const {
    const int32_t bx = x / GRID_BUCKET_CELLS, by = y / GRID_BUCKET_CELLS;
    // Near the top or left edge several of these four clamp to the same bucket; visited keeps a
    // bucket from being scanned twice.
    const int32_t searched[4][2] = {{bx, by}, {bx, by - 1}, {bx - 1, by}, {bx - 1, by - 1}};
    uint64_t visited[4];
    int visitedCount = 0;
    for (const auto& [sx, sy] : searched) {
        const int64_t raw = sx + static_cast<int64_t>(sy) * static_cast<int64_t>(bucketsPerRow);
        const uint64_t index = static_cast<uint64_t>(std::clamp<int64_t>(raw, 0, static_cast<int64_t>(bucketCount) - 1));
        if (std::find(visited, visited + visitedCount, index) != visited + visitedCount) continue;
        visited[visitedCount++] = index;
        if (GameObject* found = coveringObject(buckets[index], x, y)) return found;
    }
    return nullptr;
}

bool ObjectGrid::isAreaFree(const Level& level, const PlayerArea& player, const GameObject* mover, int32_t x0, int32_t y0,
                            int32_t x1, int32_t y1) const {
    for (int32_t y = y0; y < y1; y++) {
        for (int32_t x = x0; x < x1; x++) {
            if (!level.inside(x, y) || isBlockingTile(level.tileAt(x, y, 0))) return false;
            const GameObject* found = objectAt(x, y);
            // The mover never blocks itself, so it can test a place that overlaps its current
            // cells.
            if (found && found != mover) return false;
            const bool onPlayer = x >= player.x && x < player.x + player.width && y >= player.y && y < player.y + player.height;
            if (onPlayer && !player.stuck) return false;
        }
    }
    return true;
}
