/*
 * The switch flips once, one way, for the whole game. Both init and actionPress pick the flipped
 * sprite. Burning flips it only while unflipped, and the action is offered only before the flip
 * and never to a bee. Flipping sets the game-wide flag, asks for the switch sound, resets the
 * zoom, and bursts particles at the switch and at switchHide overlay cells.
 */
#include "game/switch.h"

#include "game/game_manager.h"
#include "game/level.h"
#include "game/tile_kind.h"

void Switch::init(int newX, int newY, uint8_t newKind) {
    GameObject::init(newX, newY, newKind);
    if (game->switchFlipped()) sprite = "tile/switchFlipped";
}

void Switch::draw(BoardCanvas& canvas, float frameDelta) {
    // Mirrored rather than turned when the world is flipped, so the lever
    // keeps its side.
    advanceAnimation(frameDelta);
    drawSprite(canvas, sprite, true);
}

bool Switch::burn() {
    if (!game->switchFlipped()) actionPress();
    return true;
}

bool Switch::hasAction() {
    if (game->player.form == FORM_BEE) return false;
    return !game->switchFlipped();
}

std::string Switch::actionLabel() {
    if (hasAction()) return "flip";
    return game->switchFlipped() ? "" : "Bees can't flip switches";
}

bool Switch::actionPress() {
    game->setSwitchFlipped();
    game->soundFlags.switched = true;
    game->zoomed = false;
    sprite = "tile/switchFlipped";
    game->emitBurst(x + 0.25 * width(), y + 0.25 * height(), 1.0f, 20, 1.0f, 0.0f, 0.0f);
    Level& level = game->level;
    // Steps over every second row and column, so only switchHide cells at even coordinates get a
    // burst.
    for (uint32_t cy = 0; cy < level.H; cy += 2) {
        for (uint32_t cx = 0; cx < level.W; cx += 2) {
            if (level.tileAt(static_cast<int32_t>(cx), static_cast<int32_t>(cy), 1) == TILE_SWITCH_HIDE) {
                game->emitBurst(cx + 0.5, cy + 0.5, 0.2f, 120, 1.0f, 0.0f, 0.0f);
            }
        }
    }
    return false;
}
