/*
 * Pure per-frame arithmetic for the bloom directions, the dissolve and the logo motion.
 */
#include "render/frame_passes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float PI = 3.1415927f;
constexpr float QUARTER_TURN = 1.5707964f;

void blurOffset(float angle, float offset[2]) {
    offset[0] = std::sin(angle) * BLOOM_REACH * BLOOM_ASPECT;
    offset[1] = std::cos(angle) * BLOOM_REACH;
}

}  // namespace

BloomPasses bloomPasses(float previousAngle, bool historyInvalid) {
    BloomPasses passes;
    // Example: 3.0 + 1.9415 = 4.9415, which wraps to about 1.80. The result stays in [0, pi) for a
    // non-negative previous angle.
    passes.angle = std::fmod(previousAngle + BLOOM_TURN, PI);
    blurOffset(passes.angle, passes.firstOffset);
    // A quarter turn more makes the second blur perpendicular to the first.
    blurOffset(passes.angle + QUARTER_TURN, passes.secondOffset);
    passes.historyWeight = historyInvalid ? 1.0f : 0.5f;
    passes.keepHistoryAlpha = !historyInvalid;
    return passes;
}

float transitionProgress(float timer, float duration, float blockFactor) {
    return std::min(1.0f, timer / duration * blockFactor);
}

LogoPose logoPose(float logoTimer) {
    LogoPose pose;
    float t = logoTimer * 0.5f;
    // At t = 0 the rise is 0.06 image heights downward. Past t = 145 it decays toward 0.
    pose.rise = (1.7f * t - 0.01f * t * t - 36.0f) * -0.0016666667f;
    if (t > 145.0f) pose.rise *= std::exp((t - 145.0f) * -0.07f);
    // The scale reaches 1 at t = 170, and alpha reaches 1 at t = 50 (100 ms).
    pose.scale = std::min(1.0f, 0.93f + t * 0.00041176472f);
    pose.alpha = std::min(1.0f, t * 0.02f);
    return pose;
}
