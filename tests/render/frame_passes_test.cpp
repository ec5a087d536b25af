// The frame composition's per-frame numbers: the blur turns to a new direction
// every frame and its two passes cross at right angles, the history is
// replaced only when it was invalid, the dissolve is complete from 240 ms of
// its timer on, and the logo fades, grows and rises as it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/frame_passes.h"

namespace {

constexpr float PI = 3.1415927f;

// An offset with the target's aspect undone, so lengths and angles are on screen.
float screenX(const float offset[2]) { return offset[0] / BLOOM_ASPECT; }

}  // namespace

TEST(BloomPasses, BlurDirectionsCrossAndTurnEvenlyOverTheHalfCircle) {
    float angle = 0.0f;
    std::vector<float> angles;
    for (int frame = 0; frame < 12; frame++) {
        SCOPED_TRACE(frame);
        BloomPasses passes = bloomPasses(angle, false);
        EXPECT_GE(passes.angle, 0.0f);
        EXPECT_LT(passes.angle, PI);
        EXPECT_NEAR(std::fmod(passes.angle - angle + PI, PI), BLOOM_TURN, 1e-5f);
        // Both passes reach as far, at right angles to each other, on screen.
        const float* a = passes.firstOffset;
        const float* b = passes.secondOffset;
        EXPECT_NEAR(std::hypot(screenX(a), a[1]), BLOOM_REACH, 1e-7f);
        EXPECT_NEAR(std::hypot(screenX(b), b[1]), BLOOM_REACH, 1e-7f);
        EXPECT_NEAR(screenX(a) * screenX(b) + a[1] * b[1], 0.0f, 1e-9f);
        // Angle 0 blurs vertically.
        EXPECT_NEAR(std::atan2(screenX(a), a[1]), passes.angle, 1e-5f);
        angles.push_back(passes.angle);
        angle = passes.angle;
    }
    // No two of the first twelve directions come closer than a twentieth of
    // the half circle, so consecutive frames never blur the same way twice.
    std::sort(angles.begin(), angles.end());
    for (size_t i = 1; i < angles.size(); i++) EXPECT_GT(angles[i] - angles[i - 1], PI / 20.0f) << i;
    EXPECT_GT(angles.front() + PI - angles.back(), PI / 20.0f);
}

TEST(BloomPasses, InvalidHistoryIsReplacedOtherwiseAveragedKeepingItsAlpha) {
    BloomPasses fresh = bloomPasses(1.0f, true);
    EXPECT_EQ(fresh.historyWeight, 1.0f);
    EXPECT_FALSE(fresh.keepHistoryAlpha);
    BloomPasses blended = bloomPasses(1.0f, false);
    EXPECT_EQ(blended.historyWeight, 0.5f);
    EXPECT_TRUE(blended.keepHistoryAlpha);
    // The direction does not depend on the history.
    EXPECT_EQ(fresh.angle, blended.angle);
    EXPECT_EQ(fresh.firstOffset[0], blended.firstOffset[0]);
}

TEST(TransitionProgress, CompleteFrom240MillisecondsOn) {
    struct Case {
        float timer, progress;
    };
    const Case cases[] = {
        {0.0f, 0.0f}, {30.0f, 0.125f}, {120.0f, 0.5f}, {239.0f, 239.0f / 240.0f}, {240.0f, 1.0f}, {300.0f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(transitionProgress(c.timer, 300.0f, 1.25f), c.progress) << c.timer;
}

TEST(LogoPose, FadesInGrowsRisesAndSettles) {
    struct Case {
        float logoTimer, rise, scale, alpha;
    };
    // The offset is in image heights, positive downwards.
    const Case cases[] = {
        {0.0f, 0.06f, 0.93f, 0.0f},               // below its rest place, small and clear
        {50.0f, -0.0004167f, 0.9402941f, 0.5f},   // half faded in, passing its rest place
        {170.0f, -0.0604167f, 0.965f, 1.0f},      // highest above its rest place
        {290.0f, -0.0004167f, 0.9897059f, 1.0f},  // back at rest
        {340.0f, 0.0104265f, 1.0f, 1.0f},         // full size, the last dip dying away
        {1000.0f, 0.0f, 1.0f, 1.0f},              // settled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logoTimer);
        LogoPose pose = logoPose(c.logoTimer);
        EXPECT_NEAR(pose.rise, c.rise, 1e-6f);
        EXPECT_NEAR(pose.scale, c.scale, 1e-5f);
        EXPECT_NEAR(pose.alpha, c.alpha, 1e-6f);
    }
}
