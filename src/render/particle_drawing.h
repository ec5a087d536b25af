// Drawing the particle pool: every live particle is a quarter-cell square in
// its own colour, centred on its cell position, drawn with the "Particle"
// program under the board's model-view matrix (one unit per board cell).
#pragma once

// Draws the live particles in pool order; the current program is kept.
void drawParticles();
