// The particle pool: 1024 fixed slots of small coloured squares on the board,
// spawned in bursts and trails by game events, aged and moved once per game
// update; the renderer draws the live ones. A slot with life 0 is dead. The
// game manager spawns none while it replays history (GameManager::emitBurst).
// Spawning and updating never allocate.
#pragma once

#include <array>
#include <cstdint>

struct Particle {
    uint8_t life = 0;         // remaining 60 Hz frames; 0 = dead
    double x = 0, y = 0;      // board cells; the square is centred on x + 0.5, y + 0.5
    double vx = 0, vy = 0;    // cells per 60 Hz step
    float r = 0, g = 0, b = 0;
};

constexpr int PARTICLE_POOL_SIZE = 1024;

struct ParticlePool {
    std::array<Particle, PARTICLE_POOL_SIZE> slots;
    uint32_t replacedThisFrame = 0;  // slots overwritten since the last update
    // Every slot below this one is live, so the search for the first dead slot
    // starts here. Slots die only in updateParticles and clearParticles, which
    // set it again.
    int firstDeadFrom = 0;
    float stepAccumulator = 0;       // fraction of a 60 Hz step not yet aged
};

// The process-wide pool.
extern ParticlePool particlePool;

// Kills every particle (start-up and room entry).
void clearParticles();
// A burst of floor(32 * size) particles around (x, y), living about
// `lifetime` frames, in colour (r, g, b).
void emitBurst(double x, double y, float size, float lifetime, float r, float g, float b);
// A dust trail of evenly spaced particles along a player's move; a tiny
// player leaves fewer and they sit on its cell's corner instead of its centre.
void emitTrail(bool tiny, double fromX, double fromY, double toX, double toY);
// Ages and moves every particle by the frame time, given as a fraction of a
// 60 Hz step (once per game update).
void updateParticles(float frameFraction);
// The number of live particles.
int liveParticleCount();
