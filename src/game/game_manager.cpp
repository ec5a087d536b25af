/*
 * Keeps the game manager's objects: builds a room's objects from its marker tiles, owns them in a
 * list that the grid mirrors, and deletes removed ones in the sweep. Particle effects and screen
 * transitions go through the redo flag and an optional hook, so the simulator and tests can run
 * without a view.
 */
#include "game/game_manager.h"

#include <algorithm>

#include "game/level.h"
#include "game/particles.h"
#include "game/tile_kind.h"
#include "persistence/settings.h"

// Room for all spare buffers up front, so keepRecordBytes never reallocates the spare list.
GameManager::GameManager(Level& board) : level(board) {
    player.game = this;
    spareRecordBytes_.reserve(SPARE_RECORD_BUFFERS);
}

GameManager::~GameManager() = default;

void GameManager::spawnRoomObjects() {
    // Markers are read only on even cells, each the top-left of a 2x2 block: a board of width 6
    // visits x = 0, 2, 4.
    for (int y = 0; y < static_cast<int>(level.H); y += 2) {
        for (int x = 0; x < static_cast<int>(level.W); x += 2) {
            const uint8_t kind = level.tileAt(x, y, 0);
            if (!spawnObject(*this, kind, x, y)) continue;
            // Each cell of the block is cleared only where it still holds this same kind, so other
            // tiles in the block stay.
            level.clearIfKind(x, y, kind);
            level.clearIfKind(x + 1, y, kind);
            level.clearIfKind(x, y + 1, kind);
            level.clearIfKind(x + 1, y + 1, kind);
        }
    }
    // afterLoad runs only after every object of the room is spawned; objects it marks removed are
    // swept just below.
    for (const auto& object : objects) object->afterLoad();
    sweepRemoved();
    level.tilesDirty = 1;
}

GameObject* GameManager::addObject(std::unique_ptr<GameObject> object) {
    objects.push_back(std::move(object));
    return objects.back().get();
}

bool GameManager::isAreaFree(const GameObject* mover, int x0, int y0, int x1, int y1) const {
    PlayerArea area{player.x, player.y, player.width(), player.height(), player.stuck != 0};
    return grid.isAreaFree(level, area, mover, x0, y0, x1, y1);
}

void GameManager::sweepRemoved() {
    auto removed = [](const std::unique_ptr<GameObject>& object) { return object->removed != 0; };
    auto end = std::remove_if(objects.begin(), objects.end(), removed);
    // Nothing was removed: the grid is left as it is.
    if (end == objects.end()) return;
    objects.erase(end, objects.end());
    grid.rebuild(objects);
}

void GameManager::deleteObjects() {
    // The grid's pointers are nulled before the objects they point to are freed.
    std::fill(grid.buckets.begin(), grid.buckets.end(), nullptr);
    objects.clear();
}

int32_t GameManager::countStars() const {
    return static_cast<int32_t>(std::count_if(objects.begin(), objects.end(),
                                               [](const auto& object) { return object->kind == TILE_STAR; }));
}

void GameManager::emitBurst(double x, double y, float size, float lifetime, float r, float g, float b) const {
    // While redoing, replayed turns would otherwise repeat every burst of an undo's replay.
    if (!redoing) ::emitBurst(x, y, size, lifetime, r, g, b);
}

void GameManager::emitTrail(bool tiny, double fromX, double fromY, double toX, double toY) const {
    if (!redoing) ::emitTrail(tiny, fromX, fromY, toX, toY);
}

bool GameManager::cheatCodeEnabled() const { return setting("diagetic cheat code") != 0; }

void GameManager::startTransition(std::function<void()> callback) {
    // Without a hook the callback runs before startTransition returns.
    if (hooks.startTransition)
        hooks.startTransition(std::move(callback));
    else
        callback();
}
