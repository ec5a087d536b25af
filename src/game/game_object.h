// GameObject: the base of every board object (rocks, switches, orbs, ...) and
// of the player. An object covers width() x height() board cells with its
// top-left corner at (x, y), is drawn at a smoothly animated position, and is
// owned by its GameManager's object list; removal is by the `removed` flag,
// honoured by the end-of-turn sweep. Every rule that moves an object goes
// through gridRemove/gridAdd so the ObjectGrid always matches (x, y).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/board_canvas.h"
#include "support/recycled_blocks.h"

class GameManager;

// The stream the snapshot routine runs over (measuring, writing or reading);
// defined with the snapshot code. The alias matches its declaration there.
struct SnapshotStream;
using TransferFunction = void (*)(SnapshotStream& stream, void* bytes, std::size_t count);

class GameObject {
public:
    uint8_t kind = 0;                 // the tile kind the object was spawned from
    std::string sprite;               // drawn by the default draw; empty draws nothing
    uint8_t removed = 0;              // collected, burnt or replaced: invisible to queries, swept at turn end
    float fromX = 0, fromY = 0;       // start of the animated move, in board cells
    float controlX = 0, controlY = 0; // control point of the quadratic curve
    float targetX = 0, targetY = 0;   // end of the move
    float progress = 0;               // 0 at the start of a move, 1 when arrived
    int32_t x = 0, y = 0;             // board cell of the top-left corner
    GameObject* next = nullptr;       // next object in the same ObjectGrid bucket
    GameManager* game = nullptr;      // the game manager owning this object (set before init)

    GameObject() = default;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    // Objects come and go with every undo (which rebuilds them all) and with
    // the spells that make them: their memory is recycled, not asked of the
    // heap each time.
    static void* operator new(std::size_t size) { return takeRecycledBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { giveRecycledBlock(block, size); }

    // The eighteen virtual operations, in their fixed order.

    // Objects are deleted only by the end-of-turn sweep or when the
    // object list is replaced (room entry, undo, load).
    virtual ~GameObject();
    // Called once by the spawner (and when restoring a snapshot): sets
    // the target to (x, y), enters the ObjectGrid, takes the kind's default sprite.
    virtual void init(int x, int y, uint8_t kind);
    // Called once per object after a room has been built (not after a
    // snapshot restore).
    virtual void afterLoad();
    // The rectangle in board cells.
    virtual int width() const;
    virtual int height() const;
    // Called for every object, in list order, at the end of each turn.
    virtual void onTurnEnd();
    // Draws the body; board rendering calls it for every object after
    // every drawOverlay. Advances the animation by frameDelta milliseconds.
    virtual void draw(BoardCanvas& canvas, float frameDelta);
    // Drawn under every object's body.
    virtual void drawOverlay(BoardCanvas& canvas);
    // Enter / leave the ObjectGrid bucket of (x, y); leaving clears `next`.
    virtual void gridAdd();
    virtual void gridRemove();
    // A fire beam met this object: true lets the beam go on through the cell.
    virtual bool burn();
    // The Bush spell grows onto this object's cell: true lets the bush replace it.
    virtual bool overgrow();
    // A goat may push it.
    virtual bool isPushable();
    // Blocks the player like a wall when found on a player cell.
    virtual bool isSolid();
    // The player used the action input on this object; true when the
    // action started something that ends the turn's input (a transition).
    virtual bool actionPress();
    // The action input does something here.
    virtual bool hasAction();
    // The HUD's label for the action ("" for none).
    virtual std::string actionLabel();
    // Transfers the class's extra fields with the snapshot routine.
    virtual void serializeExtra(SnapshotStream& stream, TransferFunction transfer);

    // The drawn position: a quadratic curve from `from` through `control` to
    // `target` at the current progress (exactly the target when progress is 1).
    float animatedX() const;
    float animatedY() const;
    // Starts a move of the drawn position towards (tx, ty); snaps there when
    // `snap` is set or while the game manager replays history.
    void startAnimation(float tx, float ty, bool snap);
    // Eases progress towards 1 by `dt` milliseconds (called once per drawn frame).
    void advanceAnimation(float dt);
    // The common move of every rule: animate towards (nx, ny) and re-bucket.
    void moveTo(int nx, int ny);
    // Draws sprite `name` over the object's rectangle at the animated position,
    // turned upside down while the world is flipped (mirrored top to bottom
    // instead when `mirrorWhenFlipped`).
    void drawSprite(BoardCanvas& canvas, std::string_view name, bool mirrorWhenFlipped = false) const;
    // True when board cell (cx, cy) lies in this object's rectangle.
    bool covers(int cx, int cy) const;
};

// Creates the object of tile kind `kind` at board cell (x, y), runs its init
// and appends it to `game`'s object list; returns it, or null for kinds that
// spawn nothing. The list owns the result.
GameObject* spawnObject(GameManager& game, uint8_t kind, int x, int y);

