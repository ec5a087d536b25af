/*
 * Draws every live particle of particlePool as a tinted quad under the current model view,
 * switching to "Particle" only when one is live.
 */
#include "render/particle_drawing.h"

#include "game/particles.h"
#include "render/render_state.h"
#include "render/shaders.h"

void drawParticles() {
    const uint32_t keptProgram = renderState.currentProgram;
    bool drawn = false;
    for (const Particle& p : particlePool.slots) {
        if (p.life == 0) continue;
        if (!drawn) useShader("Particle");
        drawn = true;
        setShaderVariable(1, p.r);
        setShaderVariable(2, p.g);
        setShaderVariable(3, p.b);
        pushView();
        translateLocal(static_cast<float>(p.x), static_cast<float>(p.y));
        scaleAboutCentre(0.25f, 0.25f);
        drawQuad();
        popView();
    }
    // The entry program is restored only if it was changed.
    if (drawn) useProgram(keptProgram);
}
