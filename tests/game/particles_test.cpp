#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/game_manager.h"
#include "game/level.h"
#include "game/particles.h"

namespace {

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearParticles();
        std::srand(7);
    }
};

TEST_F(ParticleTest, BurstSizeGivesTheCountAndAnglesAreStaggered) {
    emitBurst(10, 10, 0.2f, 60, 1, 0, 0);
    ASSERT_EQ(liveParticleCount(), 6);  // floor(32 * 0.2)
    // Spread 1/3: particle i leaves at an angle in [i, i + 1) * pi / 3.
    for (int i = 0; i < 6; ++i) {
        const Particle& p = particlePool.slots[i];
        double angle = std::atan2(p.vx, p.vy);
        if (angle < 0) angle += 2 * std::numbers::pi;
        EXPECT_GE(angle, i * std::numbers::pi / 3 - 1e-9) << i;
        EXPECT_LT(angle, (i + 1) * std::numbers::pi / 3 + 1e-9) << i;
        const double speed = std::hypot(p.x - 10, p.y - 10);
        EXPECT_GE(speed, 0.3 - 1e-9);
        EXPECT_LE(speed, 0.3 + 0.7 * 0.2 + 1e-9);
        EXPECT_NEAR(std::hypot(p.vx, p.vy), 0.05 * speed, 1e-12);
        EXPECT_GE(p.life, 30);
        EXPECT_LE(p.life, 60);
        EXPECT_EQ(p.r, 1.0f);
    }
    clearParticles();
    emitBurst(0, 0, 1.0f, 30, 1, 1, 1);
    EXPECT_EQ(liveParticleCount(), 32);
    emitBurst(0, 0, 0.01f, 30, 1, 1, 1);  // floor(0.32) = 0
    EXPECT_EQ(liveParticleCount(), 32);
}

TEST_F(ParticleTest, NothingIsSpawnedWhileReplaying) {
    Level level;
    GameManager game(level);
    game.redoing = true;
    game.emitBurst(0, 0, 1.0f, 30, 1, 1, 1);
    game.emitTrail(false, 0, 0, 2, 0);
    EXPECT_EQ(liveParticleCount(), 0);
    game.redoing = false;
    game.emitBurst(0, 0, 1.0f, 30, 1, 1, 1);
    EXPECT_EQ(liveParticleCount(), 32);
}

TEST_F(ParticleTest, NewParticlesTakeTheFirstDeadSlot) {
    emitBurst(0, 0, 3.0f / 32, 200, 1, 1, 1);  // slots 0-2, 100 frames or more
    emitBurst(0, 0, 1.0f / 32, 3, 1, 1, 1);    // slot 3, 1 to 3 frames
    emitBurst(0, 0, 4.0f / 32, 200, 1, 1, 1);  // slots 4-7
    updateParticles(4.0f);                     // three steps: slot 3 dies
    ASSERT_EQ(particlePool.slots[3].life, 0);
    emitBurst(5, 5, 1.0f / 32, 100, 0, 0, 1);  // one particle
    EXPECT_EQ(particlePool.slots[3].b, 1.0f);
    EXPECT_EQ(particlePool.slots[3].r, 0.0f);
    EXPECT_EQ(liveParticleCount(), 8);
    // The next one goes past the live slots to the first never used.
    emitBurst(5, 5, 1.0f / 32, 100, 0, 0, 1);
    EXPECT_EQ(particlePool.slots[8].b, 1.0f);
    // A room entry empties the pool: slot 0 is the first dead one again.
    clearParticles();
    emitBurst(5, 5, 1.0f / 32, 100, 0, 1, 0);
    EXPECT_EQ(particlePool.slots[0].g, 1.0f);
}

TEST_F(ParticleTest, FullPoolReplacesRandomSlotsWithFallingOdds) {
    for (int i = 0; i < 32; ++i) emitBurst(0, 0, 1.0f, 200, 1, 0, 0);
    ASSERT_EQ(liveParticleCount(), PARTICLE_POOL_SIZE);
    emitBurst(0, 0, 32.0f, 200, 0, 1, 0);  // 1024 more in the same frame
    EXPECT_EQ(liveParticleCount(), PARTICLE_POOL_SIZE);
    int green = 0;
    for (const Particle& p : particlePool.slots) green += p.g == 1.0f;
    const uint32_t replaced = particlePool.replacedThisFrame;
    // Odds fall from 1 towards 1/2: far fewer than 1024 get in, but many do.
    EXPECT_GT(replaced, 500u);
    EXPECT_LT(replaced, 1000u);
    EXPECT_LE(green, static_cast<int>(replaced));  // some replaced a slot already replaced
    EXPECT_GT(green, 300);
    // Once something was replaced this frame, a dead slot is no longer preferred.
    clearParticles();
    particlePool.replacedThisFrame = 1;
    emitBurst(0, 0, 1.0f / 32, 200, 0, 0, 1);
    EXPECT_EQ(particlePool.slots[0].life, 0);
    EXPECT_EQ(particlePool.replacedThisFrame, 1u + liveParticleCount());
    updateParticles(1.0f);
    EXPECT_EQ(particlePool.replacedThisFrame, 0u);
}

TEST_F(ParticleTest, TrailSpacesParticlesAlongTheMove) {
    emitTrail(false, 4, 2, 2, 2);
    ASSERT_EQ(liveParticleCount(), 7);
    for (int i = 0; i <= 6; ++i) {
        const Particle& p = particlePool.slots[i];
        EXPECT_NEAR(p.x, 4 - 2.0 * i / 6 + 0.5, 0.0051) << i;
        EXPECT_NEAR(p.y, 2.5, 0.0051) << i;
        EXPECT_GE(p.life, 40);
        EXPECT_LT(p.life, 120);
        EXPECT_LE(std::abs(p.vx), 0.005);
        EXPECT_EQ(p.g, 1.0f);
    }
    clearParticles();
    emitTrail(true, 3, 3, 3, 4);
    ASSERT_EQ(liveParticleCount(), 4);
    EXPECT_NEAR(particlePool.slots[3].y, 4.0, 0.0051);  // no centring offset while tiny
}

class ParticleAgeing : public testing::Test {
protected:
    void SetUp() override { clearParticles(); }
    void TearDown() override { clearParticles(); }
    static Particle& add(int slot, uint8_t life, double vx) {
        Particle& p = particlePool.slots[slot];
        p.life = life;
        p.x = 10.0;
        p.y = 5.0;
        p.vx = vx;
        p.vy = -vx;
        return p;
    }
};

TEST_F(ParticleAgeing, WholeStepsAgeAndTheFractionCarriesOver) {
    Particle& slow = add(0, 100, 0.5);
    Particle& fragile = add(1, 2, 0.5);
    Particle& exact = add(2, 3, 0.0);

    updateParticles(2.6f);
    EXPECT_EQ(slow.life, 98);
    EXPECT_EQ(fragile.life, 0) << "a particle with no more life than the steps dies";
    EXPECT_EQ(exact.life, 1);
    EXPECT_NEAR(particlePool.stepAccumulator, 0.6f, 1e-6);
    // Live particles move by the whole frame, not by the aged steps.
    EXPECT_NEAR(slow.x, 10.0 + 2.6 * 0.5, 1e-6);
    EXPECT_NEAR(slow.y, 5.0 - 2.6 * 0.5, 1e-6);
    EXPECT_EQ(fragile.x, 10.0) << "dead particles stay put";

    updateParticles(0.3f);  // 0.9 gathered: no whole step yet
    EXPECT_EQ(slow.life, 98);
    EXPECT_NEAR(particlePool.stepAccumulator, 0.9f, 1e-6);

    updateParticles(0.3f);  // 1.2: one step, 0.2 kept
    EXPECT_EQ(slow.life, 97);
    EXPECT_EQ(exact.life, 0);
    EXPECT_NEAR(particlePool.stepAccumulator, 0.2f, 1e-5);
    EXPECT_EQ(liveParticleCount(), 1);
}

TEST_F(ParticleAgeing, ALongStallAgesAtMost255StepsAndKeepsOneStep) {
    Particle& p = add(0, 255, 0.0);
    updateParticles(400.0f);
    EXPECT_EQ(p.life, 0);
    EXPECT_EQ(particlePool.stepAccumulator, 1.0f);

    // A steady 60 Hz frame then ages exactly one step per update.
    Particle& q = add(1, 10, 0.0);
    updateParticles(1.0f);
    updateParticles(1.0f);
    EXPECT_EQ(q.life, 8);
}


}  // namespace
