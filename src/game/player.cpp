#include "game/player.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_input.h"
#include "game/game_manager.h"
#include "game/level.h"
#include "game/orb.h"
#include "game/tile_kind.h"

bool Player::isSolid() { return isBlockedAt(x, y); }

bool Player::isBlockedAt(int px, int py) {
    const Level& level = game->level;
    for (int i = 0; i < width(); ++i) {
        for (int j = 0; j < height(); ++j) {
            const uint8_t t = level.tileAt(px + i, py + j, 0);
            // A tiny player slips through the bars of a locked gate.
            if (t == TILE_WALL || t == TILE_BUSH || t == TILE_ROCK || t == TILE_VOID ||
                (t == TILE_GATE_LOCKED && !tiny)) {
                return true;
            }
            GameObject* object = game->objectAt(px + i, py + j);
            if (object && (isBlockingTile(object->kind) || (object->kind == TILE_TROPHY && object->isSolid()))) {
                return true;
            }
        }
    }
    return false;
}

bool Player::canMoveTo(int px, int py, int nx, int ny) {
    const Level& level = game->level;
    const bool wasBlocked = isBlockedAt(px, py);
    const bool switchOpen = game->switchFlipped();
    for (int i = 0; i < width(); ++i) {
        for (int j = 0; j < height(); ++j) {
            const int cx = nx + i, cy = ny + j;
            if (!level.inside(cx, cy)) return false;
            const uint8_t t0 = level.tileAt(cx, cy, 0);
            const uint8_t t1 = level.tileAt(cx, cy, 1);
            if (t0 >= TILE_KIND_COUNT) return false;
            for (uint8_t t : {t0, t1}) {
                if ((t == TILE_SWITCH_HIDE && !switchOpen) || t == TILE_VOID) return false;
            }
            // A cracked wall gives way only to a step down, a bee, or a stuck player.
            if (t0 == TILE_WALL_CRACK && !wasBlocked && form != FORM_BEE && ny <= py) return false;
        }
    }
    if (form == FORM_BEE) return true;
    // A locked gate cannot be crossed within its own level cell.
    if (level.tileAt(nx, ny, 0) == TILE_GATE_LOCKED && (px ^ nx) <= 1 && (py ^ ny) <= 1) return false;
    if (wasBlocked) return true;
    return !isBlockedAt(nx, ny);
}

bool Player::overlapsPlayer(const GameObject& object) const {
    for (int i = 0; i < width(); ++i) {
        for (int j = 0; j < height(); ++j) {
            if (object.covers(x + i, y + j)) return true;
        }
    }
    return false;
}

GameObject* Player::actionObject() const {
    for (int i = 0; i < width(); ++i) {
        for (int j = 0; j < height(); ++j) {
            GameObject* object = game->objectAt(x + i, y + j);
            if (object && object->hasAction()) return object;
        }
    }
    return nullptr;
}

Player::MOVE_TYPE Player::checkMove(GAME_MANAGER_INPUT input) {
    if (input == GAME_MANAGER_INPUT::UNDO) return UNDO;
    if (input == GAME_MANAGER_INPUT::ACTION) return actionObject() ? ACTION : NONE;
    if (!isDirectionInput(input)) return NONE;
    const int s = stepSize(), dx = inputDx(input), dy = inputDy(input);
    const int nx = x + s * dx, ny = y + s * dy;
    if (form == FORM_GOAT && !isSolid()) {
        for (int i = 0; i < width(); ++i) {
            for (int j = 0; j < height(); ++j) {
                GameObject* o = game->objectAt(nx + i, ny + j);
                if (o && !overlapsPlayer(*o) && o->isPushable() &&
                    game->isAreaFree(o, o->x + s * dx, o->y + s * dy, o->x + s * dx + o->width(),
                                     o->y + s * dy + o->height())) {
                    return PUSH;
                }
            }
        }
    }
    return canMoveTo(x, y, nx, ny) ? WALK : NONE;
}

void Player::doMove(GAME_MANAGER_INPUT input, MOVE_TYPE moveType) {
    const int s = stepSize(), dx = inputDx(input), dy = inputDy(input);
    if (moveType == WALK) {
        const int nx = x + s * dx, ny = y + s * dy;
        game->emitTrail(tiny, nx, ny, x, y);
        startAnimation(static_cast<float>(nx), static_cast<float>(ny), false);
        x = nx;
        y = ny;
        if (collectAt()) game->soundFlags.collected = true;
    } else if (moveType == PUSH) {
        for (int i = 0; i < width(); ++i) {
            for (int j = 0; j < height(); ++j) {
                GameObject* o = game->objectAt(x + s * dx + i, y + s * dy + j);
                // Only what a goat may push moves: a flower beside a pushed rock stays.
                if (!o || overlapsPlayer(*o) || !o->isPushable()) continue;
                const int ox = o->x + s * dx, oy = o->y + s * dy;
                if (game->isAreaFree(o, ox, oy, ox + o->width(), oy + o->height())) o->moveTo(ox, oy);
            }
        }
        // The goat lunges at what it pushed and springs back to its cell.
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        startAnimation(fx, fy, true);
        startAnimation(fx + 0.3f * s * dx, fy + 0.3f * s * dy, false);
        startAnimation(fx, fy, false);
        game->soundFlags.pushed = true;
    }
    using enum GAME_MANAGER_INPUT;
    facing = input == UP ? FACING_UP : input == DOWN ? FACING_DOWN : input == LEFT ? FACING_LEFT : FACING_RIGHT;
    bool cast = false;
    for (SpellRecord& record : spells) cast |= feedSpell(*game, record, input);
    if (cast) game->soundFlags.spellAdvanced = true;
    if (moveType == WALK) {
        clearFog(game->level, x, y, width(), height(), 25);
        breakCracks();
    }
}

void Player::breakCracks() {
    Level& level = game->level;
    bool broke = false;
    for (int i = 0; i < width(); ++i) {
        for (int j = 0; j < height(); ++j) {
            if (level.tileAt(x + i, y + j, 0) != TILE_WALL_CRACK) continue;
            level.setTile(x + i, y + j, 0, TILE_EMPTY);
            game->emitBurst(x + i + 0.25, y + j + 0.25, 0.5f, 30, 0.153f, 0.596f, 0.227f);
            broke = true;
        }
    }
    if (broke) game->soundFlags.broke = true;
}

bool Player::collectAt() {
    bool collected = false;
    for (int i = 0; i < width(); ++i) {
        for (int j = 0; j < height(); ++j) {
            GameObject* o = game->objectAt(x + i, y + j);
            if (!o) continue;
            if (Orb* orb = dynamic_cast<Orb*>(o); orb && orb->spell != Orb::NO_SPELL && !orb->removed) {
                game->emitBurst(orb->x + 0.25 * orb->width(), orb->y + 0.25 * orb->height(), 1.0f, 30, 1.0f, 1.0f, 1.0f);
                orb->removed = 1;
                if (SpellRecord* record = findSpell(orb->spell)) record->unlocked = record->shown = 1;
                collected = true;
            } else if (o->kind == TILE_STAR) {
                game->emitBurst(o->x + 0.5, o->y + 0.5, 1.0f, 80, 1.0f, 1.0f, 0.0f);
                o->removed = 1;
                collected = true;
            }
        }
    }
    return collected;
}

void Player::fallRocks() {
    stuck = isSolid();
    const int g = game->worldFlipped ? -1 : 1;
    ObjectGrid& grid = game->grid;
    const int64_t perRow = static_cast<int64_t>(grid.bucketsPerRow);
    if (perRow == 0) return;
    auto isLiveRock = [](const GameObject* o) { return o->kind == TILE_ROCK && !o->removed; };
    // The cell row a rock would fall into next.
    auto probeRow = [g](const GameObject* o) { return g > 0 ? o->y + o->height() : o->y - 1; };
    auto canFall = [&](GameObject* o) {
        const int probe = probeRow(o);
        return game->isAreaFree(o, o->x, probe, o->x + o->width(), probe + 1);
    };
    // Nothing changes until a rock falls, so when none can fall a cell now,
    // none falls this turn: one probe per rock settles most turns.
    if (std::none_of(game->objects.begin(), game->objects.end(),
                     [&](const auto& object) { return isLiveRock(object.get()) && canFall(object.get()); }))
        return;
    // Each bucket's rocks fall row by row, from the row gravity pulls towards;
    // after a rock falls the bucket's list has changed, so it is scanned again
    // from its head for the same row.
    auto fallInBucket = [&](int64_t bucket) {
        const int64_t row = bucket / perRow;
        for (int k = 0; k < 6; ++k) {
            const int offset = g > 0 ? 5 - k : k;
            const int64_t rowY = 6 * row + offset;
            bool moved = true;
            while (moved) {
                moved = false;
                for (GameObject* o = grid.buckets[bucket]; o; o = o->next) {
                    if (!isLiveRock(o) || o->y != rowY) continue;
                    int probe = probeRow(o);
                    int newY = o->y;
                    while (game->isAreaFree(o, o->x, probe, o->x + o->width(), probe + 1)) {
                        probe += g;
                        newY += g;
                    }
                    if (newY != o->y) {
                        o->moveTo(o->x, newY);
                        moved = true;
                        break;
                    }
                }
            }
        }
    };
    // The buckets holding a live rock, in grid order, found from the object
    // list (every live object sits in the bucket of its top-left cell). A
    // rock only ever falls into its own bucket or a row already handled, so
    // these are all the buckets that can have work. Kept from turn to turn.
    thread_local std::vector<int64_t> rockBuckets;
    rockBuckets.clear();
    for (const auto& object : game->objects) {
        if (!isLiveRock(object.get())) continue;
        const int64_t bucket = static_cast<int64_t>(grid.bucketOf(object->x, object->y));
        auto at = std::lower_bound(rockBuckets.begin(), rockBuckets.end(), bucket);
        if (at == rockBuckets.end() || *at != bucket) rockBuckets.insert(at, bucket);
    }
    // Rows from the one gravity pulls towards; within a row, left to right.
    if (g < 0) {
        for (int64_t bucket : rockBuckets) fallInBucket(bucket);
        return;
    }
    for (std::size_t end = rockBuckets.size(); end > 0;) {
        const int64_t row = rockBuckets[end - 1] / perRow;
        std::size_t begin = end;
        while (begin > 0 && rockBuckets[begin - 1] / perRow == row) --begin;
        for (std::size_t i = begin; i < end; ++i) fallInBucket(rockBuckets[i]);
        end = begin;
    }
}

void Player::refreshSprite() {
    const std::string prefix = form == FORM_NORMAL ? "player/" : form == FORM_GOAT ? "playerGoat/" : "playerBee/";
    std::string pose;
    if (tiny && !game->zoomed) {
        pose = "playerTiny";
    } else {
        const bool flipped = game->worldFlipped;
        switch (facing) {
        case FACING_UP: pose = flipped ? "playerF" : "playerB"; break;
        case FACING_DOWN: pose = flipped ? "playerB" : "playerF"; break;
        case FACING_LEFT: pose = flipped ? "playerR" : "playerL"; break;
        case FACING_RIGHT: pose = flipped ? "playerL" : "playerR"; break;
        default: return;
        }
    }
    sprite = prefix + pose;
}

SpellRecord* Player::findSpell(uint32_t id) {
    for (SpellRecord& record : spells) {
        if (record.id == id) return &record;
    }
    return nullptr;
}

void Player::placeAt(int px, int py) {
    startAnimation(static_cast<float>(px), static_cast<float>(py), true);
    x = px;
    y = py;
}

void Player::draw(BoardCanvas& canvas, float frameDelta) {
    refreshSprite();
    GameObject::draw(canvas, frameDelta);
    // One input from a cast: the outline lights up.
    for (const SpellRecord& record : spells) {
        if (record.progress + 1u != record.sequence.size()) continue;
        canvas.beginShader("Silhouette", 1.0f, 1.0f, 1.0f, 0.3f);
        drawSprite(canvas, sprite);
        canvas.endShader();
        break;
    }
    // A tiny player in the far half of a locked gate is drawn behind its
    // bars: the gate is drawn again over its whole level cell, mirrored like
    // the tile layer draws it while the world is flipped.
    if (tiny && form != FORM_BEE && game->level.tileAt(x, y, 0) == TILE_GATE_LOCKED &&
        ((y % 2 == 0) != game->worldFlipped)) {
        canvas.drawSprite("tile/gateLocked", static_cast<float>(x & ~1), static_cast<float>(y & ~1), 2, 2,
                          game->worldFlipped ? TURN_MIRROR : TURN_NONE);
    }
}
