#include "game/flower.h"

#include "game/game_manager.h"
#include "render/particles.h"
#include "render/render_state.h"
#include "render/shaders.h"

int Flower::width() const { return 1; }
int Flower::height() const { return 1; }
bool Flower::isPushable() { return false; }

bool Flower::burn() {
    emitBurst(x + 0.25 * width(), y + 0.25 * height(), 0.25f, 60, 1.0f, 0.5f, 0.0f);
    removed = 1;
    return true;
}

void Flower::draw() {
    if (!game->player.covers(x, y)) {
        GameObject::draw();
        return;
    }
    // Under the player the flower is dimmed so the player stays readable.
    pushShader();
    useShader("Recolor");
    setShaderVariable(1, 0.7f);
    setShaderVariable(2, 0.7f);
    setShaderVariable(3, 0.7f);
    setShaderVariable(4, 0.4f);
    GameObject::draw();
    popShader();
}
