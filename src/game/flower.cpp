/*
 * A flower's rules: it occupies one cell, cannot be pushed, and burns away leaving an orange spark
 * burst; drawing dims it while the player stands on it.
 */
#include "game/flower.h"

#include "game/game_manager.h"

int Flower::width() const { return 1; }
int Flower::height() const { return 1; }
bool Flower::isPushable() { return false; }

bool Flower::burn() {
    // The burst starts a quarter cell in from the top-left corner, so a flower at (4, 6) bursts at
    // (4.25, 6.25).
    game->emitBurst(x + 0.25 * width(), y + 0.25 * height(), 0.25f, 60, 1.0f, 0.5f, 0.0f);
    // Only marked here; the end-of-turn sweep deletes it.
    removed = 1;
    return true;
}

void Flower::draw(BoardCanvas& canvas, float frameDelta) {
    if (!game->player.covers(x, y)) {
        GameObject::draw(canvas, frameDelta);
        return;
    }
    // Under the player the flower is dimmed so the player stays readable.
    canvas.beginShader("Recolor", 0.7f, 0.7f, 0.7f, 0.4f);
    GameObject::draw(canvas, frameDelta);
    canvas.endShader();
}
