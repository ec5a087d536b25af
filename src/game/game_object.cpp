/*
 * Supplies the default behaviour of every board object. Each object is kept in the game's grid
 * bucket for its cell (x, y). Its drawn position follows a quadratic curve toward its latest
 * target. Fire, bushes, pushing and the action input get default answers that subclasses override.
 * spawnObject picks the subclass from the tile kind's spawn entry, sets `game` before init, and
 * hands ownership to the game manager.
 */
#include "game/game_object.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/flower.h"
#include "game/game_manager.h"
#include "game/level.h"
#include "game/note.h"
#include "game/orb.h"
#include "game/rock.h"
#include "game/star.h"
#include "game/switch.h"
#include "game/tile_kind.h"
#include "game/travel_objects.h"
#include "game/trophy.h"

GameObject::~GameObject() = default;

void GameObject::init(int newX, int newY, uint8_t newKind) {
    targetX = static_cast<float>(newX);
    targetY = static_cast<float>(newY);
    // Progress 1 puts the drawn position exactly on the target, so a new or restored object
    // appears without sliding in. gridRemove runs while x and y still hold the old cell.
    progress = 1;
    gridRemove();
    x = newX;
    y = newY;
    gridAdd();
    kind = newKind;
    const TileKindInfo* info = tileKindInfo(newKind);
    // A kind with no info or no default sprite gets an empty sprite.
    sprite = info && info->defaultSprite ? info->defaultSprite : "";
}

void GameObject::afterLoad() {}
int GameObject::width() const { return 2; }
int GameObject::height() const { return 2; }
void GameObject::onTurnEnd() {}

void GameObject::draw(BoardCanvas& canvas, float frameDelta) {
    advanceAnimation(frameDelta);
    drawSprite(canvas, sprite);
}

void GameObject::drawSprite(BoardCanvas& canvas, std::string_view name, bool mirrorWhenFlipped) const {
    // Unflipped worlds draw plainly; flipped ones turn the sprite a half turn, or mirror it when
    // asked.
    CELL_TURN turn = !game->worldFlipped ? TURN_NONE : mirrorWhenFlipped ? TURN_MIRROR : TURN_HALF;
    canvas.drawSprite(name, animatedX(), animatedY(), static_cast<float>(width()), static_cast<float>(height()), turn);
}

void GameObject::drawOverlay(BoardCanvas&) {}
void GameObject::gridAdd() { game->grid.add(this); }
void GameObject::gridRemove() { game->grid.remove(this); }

bool GameObject::burn() {
    // Marks the object for the end-of-turn sweep and lets the beam pass; overgrow reuses this.
    removed = 1;
    return true;
}

bool GameObject::overgrow() { return burn(); }
bool GameObject::isPushable() { return true; }
bool GameObject::isSolid() { return false; }
bool GameObject::actionPress() { return false; }
bool GameObject::hasAction() { return false; }
std::string GameObject::actionLabel() { return ""; }
void GameObject::serializeExtra(SnapshotStream&, TransferFunction) {}

namespace {

float onCurve(float from, float control, float target, float t) {
    float s = 1 - t;
    // For example, from 0, control 1, target 1 at t 0.5 gives 0.5 * 0.5 + 0.5 * 1 = 0.75.
    return s * (s * from + t * control) + t * (s * control + t * target);
}

}  // namespace

float GameObject::animatedX() const { return onCurve(fromX, controlX, targetX, progress); }
float GameObject::animatedY() const { return onCurve(fromY, controlY, targetY, progress); }

void GameObject::startAnimation(float tx, float ty, bool snap) {
    if (snap || (game && game->redoing)) {
        targetX = tx;
        targetY = ty;
        progress = 1;
        return;
    }
    // The new curve starts at the current drawn point, and the old target becomes the control
    // point, so a move begun mid-animation bends smoothly out of the old one.
    fromX = animatedX();
    fromY = animatedY();
    controlX = targetX;
    controlY = targetY;
    targetX = tx;
    targetY = ty;
    // A move that turns back at an acute angle pulls the control point back,
    // so the curve does not overshoot past where the object came from.
    float ax = fromX - controlX, ay = fromY - controlY;
    float bx = targetX - controlX, by = targetY - controlY;
    float lengthA = std::sqrt(ax * ax + ay * ay), lengthB = std::sqrt(bx * bx + by * by);
    if (lengthA > 0 && lengthB > 0) {
        // d is the cosine between the two legs at the control point; legs of zero length skip it.
        // For a straight run from (0,0) through (1,0) to (2,0), d is -1 and the control point
        // stays.
        float d = (ax * bx + ay * by) / (lengthA * lengthB);
        if (d > 0) {
            controlX -= 0.25f * d * ax + 0.25f * d * bx;
            controlY -= 0.25f * d * ay + 0.25f * d * by;
        }
    }
    progress = 0;
}

void GameObject::advanceAnimation(float dt) {
    float ease = std::exp(-dt / 20.0f);
    // Each frame closes the fraction 1 - exp(-dt/20) of the remaining gap, but never less than
    // 0.001 per millisecond. With dt 20 from 0, progress becomes about 0.632.
    progress = std::min(1.0f, std::max(progress + 0.001f * dt, progress * ease + (1 - ease)));
}

void GameObject::moveTo(int nx, int ny) {
    startAnimation(static_cast<float>(nx), static_cast<float>(ny), false);
    gridRemove();
    x = nx;
    y = ny;
    gridAdd();
}

bool GameObject::covers(int cx, int cy) const {
    // The rectangle is half-open: the default 2x2 object at (4, 6) covers cells 4 and 5 by 6 and
    // 7.
    return cx >= x && cx < x + width() && cy >= y && cy < y + height();
}

namespace {

std::unique_ptr<GameObject> makeObject(uint8_t kind) {
    const TileKindInfo* info = tileKindInfo(kind);
    switch (info ? info->spawns : SPAWN_NONE) {
    case SPAWN_ROCK: return std::make_unique<Rock>();
    case SPAWN_FLOWER: return std::make_unique<Flower>();
    case SPAWN_ORB: return std::make_unique<Orb>();
    case SPAWN_STAR: return std::make_unique<Star>();
    case SPAWN_NOTE: return std::make_unique<Note>();
    case SPAWN_SWITCH: return std::make_unique<Switch>();
    case SPAWN_HOLE_MANAGER: return std::make_unique<HoleManager>();
    case SPAWN_TROPHY: return std::make_unique<Trophy>();
    case SPAWN_EXIT_MANAGER: return std::make_unique<ExitManager>();
    case SPAWN_TROPHY_WARP: return std::make_unique<TrophyWarp>();
    default: return nullptr;
    }
}

}  // namespace

GameObject* spawnObject(GameManager& game, uint8_t kind, int x, int y) {
    std::unique_ptr<GameObject> object = makeObject(kind);
    if (!object) return nullptr;
    // `game` is set before init because init's grid calls go through it.
    object->game = &game;
    object->init(x, y, kind);
    return game.addObject(std::move(object));
}
