// The per-frame numbers of the frame composition as pure functions of the
// frame state: the bloom passes' blur directions and history weight, the
// transition dissolve's progress and the logo's animation. renderFrame draws
// with them; nothing here touches GL.
#pragma once

// How far the blur direction turns each post-processed frame (radians); as a
// share of a half turn it is the golden ratio, so the directions of any run of
// frames stay spread evenly over the half circle.
constexpr float BLOOM_TURN = 1.9415042f;
// Length of a blur offset in texture units (vertically; x is scaled by the
// target's height-to-width ratio so the blur is round on screen).
constexpr float BLOOM_REACH = 0.01f;
constexpr float BLOOM_ASPECT = 0.5625f;

struct BloomPasses {
    float angle = 0.0f;                   // the blur direction after this frame's turn, in [0, pi)
    float firstOffset[2] = {};            // offset of the blur into target 1
    float secondOffset[2] = {};           // the perpendicular offset of the blur into target 2
    float historyWeight = 1.0f;           // alpha of the second blur: 1 replaces target 2, 0.5 averages
    bool keepHistoryAlpha = false;        // blending into target 2 leaves its alpha untouched
};

// The passes of one post-processed frame, from the previous blur direction and
// whether the accumulated bloom must be started afresh.
BloomPasses bloomPasses(float previousAngle, bool historyInvalid);

// The dissolve's cover, 0 (picture shown) to 1 (covered): complete once the
// timer reaches duration / blockFactor, and while it stays there.
float transitionProgress(float timer, float duration, float blockFactor);

// The logo's offset in image heights (positive is down), its scale and its
// opacity at logoTimer milliseconds: it fades in, rises past its rest
// position while growing to full size, and settles.
struct LogoPose {
    float rise = 0.0f;
    float scale = 1.0f;
    float alpha = 1.0f;
};
LogoPose logoPose(float logoTimer);
