// The frame clock's arithmetic: stall reports, step counting and the pin.
#include <gtest/gtest.h>

#include "shell/frame_clock.h"

TEST(FrameClock, StepConstants) {
    EXPECT_EQ(FrameClock::STEP, 16.666666666666668);
    EXPECT_EQ(FrameClock::CAP, 166.66666666666669);
    EXPECT_EQ(FrameClock::STEP_THRESHOLD, 17.500000000000004);
}

namespace {
double fixedClock() { return 1000.0; }
double laterClock() { return 1016.5; }
}  // namespace

TEST(FrameClock, FirstFrameHasNoTime) {
    FrameClock clock;
    double dt = clock.frameTime(fixedClock);
    EXPECT_EQ(dt, 0.0);
    EXPECT_EQ(clock.clockNow, 1000.0);
    EXPECT_EQ(clock.advance(dt), 0);
    EXPECT_EQ(clock.steps, 0);

    // The next frame's time runs from the first swap's reading to the second's.
    clock.frameSwapped(laterClock);
    clock.frameSwapped(laterClock);
    EXPECT_EQ(clock.frameTime(fixedClock), 0.0);
    clock.lastFrameTime = 1000.0;
    EXPECT_EQ(clock.frameTime(fixedClock), 16.5);
}

TEST(FrameClock, LongFrameReportsSkippedFrames) {
    struct Case {
        double accumulator;
        int64_t skipped;
    };
    // 500 / 16.666666666666668 is 29.999999999999996, so a fresh accumulator
    // reports 19; one pinned at a step length reports 20.
    const Case cases[] = {{0.0, 19}, {FrameClock::STEP, 20}};
    for (const Case& c : cases) {
        FrameClock clock;
        clock.stepAccumulator = c.accumulator;
        EXPECT_EQ(clock.advance(500.0), c.skipped);
        EXPECT_EQ(clock.steps, 9);
        EXPECT_NEAR(clock.stepAccumulator, FrameClock::CAP - 9 * FrameClock::STEP, 1e-9);
    }
    FrameClock clock;
    EXPECT_EQ(clock.advance(170.0), 0) << "just over the cap truncates to no skipped frame";
}

TEST(FrameClock, SteadyFramesPinTheAccumulator) {
    FrameClock clock;
    // 60 frames per second: each frame counts one step.
    for (int frame = 0; frame < 40; frame++) {
        clock.beginFrame();
        clock.advance(FrameClock::STEP);
        EXPECT_EQ(clock.steps, frame == 0 ? 0 : 1) << frame;
        clock.applyStepLock();
    }
    ASSERT_EQ(clock.stepLockCountdown, 0);
    EXPECT_EQ(clock.stepAccumulator, FrameClock::STEP);

    // Pinned, any frame from just above 0.8333 ms to 17.5 ms counts one step.
    for (double dt : {0.834, 5.0, 16.0, 17.5}) {
        clock.stepAccumulator = FrameClock::STEP;
        clock.advance(dt);
        EXPECT_EQ(clock.steps, 1) << dt;
    }
    clock.stepAccumulator = FrameClock::STEP;
    clock.advance(0.8);
    EXPECT_EQ(clock.steps, 0);

    // A frame of two steps releases the pin for the next 15 frames.
    clock.applyStepLock();
    EXPECT_EQ(clock.stepLockCountdown, FrameClock::STEP_LOCK_FRAMES);
    clock.stepAccumulator = 0.0;
    clock.beginFrame();
    clock.advance(20.0);
    ASSERT_EQ(clock.steps, 1);
    double unpinned = clock.stepAccumulator;
    clock.applyStepLock();
    EXPECT_EQ(clock.stepAccumulator, unpinned);
    for (int frame = 0; frame < 14; frame++) clock.beginFrame();
    EXPECT_EQ(clock.stepLockCountdown, 0);
    clock.applyStepLock();
    EXPECT_EQ(clock.stepAccumulator, FrameClock::STEP);
}
