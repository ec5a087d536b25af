/*
 * Runs the shared global particlePool. Emitters get slots from chooseSlot, which fills dead slots
 * first and then overwrites random ones. updateParticles ages every slot by whole 60 Hz steps and
 * moves the live ones. It then resets the per-frame replacement count and recomputes the
 * first-dead hint, so spawning between two updates depends on what the last update left.
 */
#include "game/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "support/random.h"

ParticlePool particlePool;

namespace {

// The slot a new particle goes to, or -1 when it is dropped. Until something
// was replaced this frame the first dead slot is used; after that (or when
// none is dead) a random slot is overwritten with falling probability
// 1024 / (1024 + replacements), a fair sample of old and new particles.
int chooseSlot() {
    ParticlePool& pool = particlePool;
    if (pool.replacedThisFrame == 0) {
        for (int i = pool.firstDeadFrom; i < PARTICLE_POOL_SIZE; ++i) {
            if (pool.slots[i].life == 0) {
                // The slot is about to be filled; a particle born with no life leaves it dead.
                pool.firstDeadFrom = i;
                return i;
            }
        }
        // No dead slot remains: later searches in this frame start at the end and find nothing.
        pool.firstDeadFrom = PARTICLE_POOL_SIZE;
    }
    // Example: after 1024 replacements k falls in 0..2047, and any k of 1024 or more drops the
    // particle.
    uint32_t k = static_cast<uint32_t>(random15()) % (pool.replacedThisFrame + PARTICLE_POOL_SIZE);
    if (k >= static_cast<uint32_t>(PARTICLE_POOL_SIZE)) return -1;
    pool.replacedThisFrame += 1;
    return static_cast<int>(k);
}

}  // namespace

void clearParticles() {
    particlePool.slots.fill(Particle{});
    particlePool.replacedThisFrame = 0;
    particlePool.stepAccumulator = 0;
    particlePool.firstDeadFrom = 0;
}

void emitBurst(double x, double y, float size, float lifetime, float r, float g, float b) {
    int n = static_cast<int>(std::floor(size * 32.0f));
    if (n <= 0) return;
    // Below 8 particles spread is 2 / n, so the n angle sectors together make one full turn; from
    // 8 on each sector is a quarter turn or less wide and the sectors wind round several times.
    double spread = n < 8 ? 2.0 / n : 0.5;
    for (int i = 0; i < n; ++i) {
        int slot = chooseSlot();
        double angle = (random01() + i) * std::numbers::pi * spread;
        double speed = random01() * 0.7 * size + 0.3;
        // Angle and speed are drawn before the drop check, so the random sequence advances the
        // same way whether or not a slot was found.
        if (slot < 0) continue;
        Particle& p = particlePool.slots[slot];
        // Life is floor(lifetime * (1 + u) / 2) for u in [0, 1): a lifetime of 60 gives 30 to 59
        // frames.
        p.life = static_cast<uint8_t>(static_cast<int>(std::floor((random01() + 1.0) * lifetime * 0.5)));
        p.x = x + std::sin(angle) * speed;
        p.y = y + std::cos(angle) * speed;
        p.vx = 0.05 * std::sin(angle) * speed;
        p.vy = 0.05 * std::cos(angle) * speed;
        p.r = r;
        p.g = g;
        p.b = b;
    }
}

void emitTrail(bool tiny, double fromX, double fromY, double toX, double toY) {
    int count = tiny ? 3 : 6;
    double offset = tiny ? 0.0 : 0.5;
    // i runs up to count inclusive, so 7 particles (4 when tiny) cover both end points.
    for (int i = 0; i <= count; ++i) {
        double t = static_cast<double>(i) / count;
        int slot = chooseSlot();
        if (slot < 0) continue;
        Particle& p = particlePool.slots[slot];
        // Between 40 and 119 frames.
        p.life = static_cast<uint8_t>(40 + random15() % 80);
        p.x = fromX + (toX - fromX) * t + offset + (random01() - 0.5) * 0.01;
        p.y = fromY + (toY - fromY) * t + offset + (random01() - 0.5) * 0.01;
        p.vx = (random01() - 0.5) * 0.01;
        p.vy = (random01() - 0.5) * 0.01;
        p.r = 0.7f;
        p.g = 1.0f;
        p.b = 0.7f;
    }
}

void updateParticles(float frameFraction) {
    ParticlePool& pool = particlePool;
    pool.stepAccumulator += frameFraction;
    int steps = 0;
    // Only whole steps age particles: a frameFraction of 2.5 on an empty accumulator gives 2 steps
    // and keeps 0.5. An accumulator of exactly 1.0 waits for the next call, at most 255 steps are
    // taken, and any remainder above 1 is dropped.
    while (steps < 255 && pool.stepAccumulator > 1.0f) {
        steps += 1;
        pool.stepAccumulator -= 1.0f;
    }
    if (pool.stepAccumulator > 1.0f) pool.stepAccumulator = 1.0f;
    // Recomputed from scratch: it ends at the lowest dead index, or the pool size when every slot
    // is live.
    pool.firstDeadFrom = PARTICLE_POOL_SIZE;
    for (int i = 0; i < PARTICLE_POOL_SIZE; ++i) {
        Particle& p = pool.slots[i];
        if (steps > 0) p.life = p.life > steps ? static_cast<uint8_t>(p.life - steps) : 0;
        if (p.life == 0) {
            pool.firstDeadFrom = std::min(pool.firstDeadFrom, i);
            continue;
        }
        // Movement uses the raw frame fraction, not the number of whole steps aged.
        p.x += frameFraction * p.vx;
        p.y += frameFraction * p.vy;
    }
    // Spawning after this update starts again from dead slots.
    pool.replacedThisFrame = 0;
}

int liveParticleCount() {
    int live = 0;
    // Scans all slots and counts those with nonzero life.
    for (const Particle& p : particlePool.slots) live += p.life != 0;
    return live;
}
