/*
 * Implements the loop's clock. frameTime returns the gap between the two latest swap times that
 * frameSwapped records, advance turns that time into 60 Hz steps, and applyStepLock acts on the
 * step count that advance left behind, so it must run after advance in the same iteration.
 */
#include "shell/frame_clock.h"

#include <chrono>
#include <cmath>

FrameClock frameClock;

double readClockMs() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    int64_t nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    // steady_clock never goes backwards, so frame times are never negative; nanoseconds times 1e-6
    // gives milliseconds.
    return static_cast<double>(nanoseconds) * 1e-6;
}

void FrameClock::beginFrame() {
    if (stepLockCountdown > 0) stepLockCountdown--;
}

double FrameClock::frameTime(double (*readClock)()) {
    if (lastFrameTime == -1.0) {
        // The reading taken here becomes lastFrameTime at the first frameSwapped, giving the
        // second frame a real start time.
        clockNow = readClock();
        return 0.0;
    }
    return clockNow - lastFrameTime;
}

int64_t FrameClock::advance(double dt) {
    stepAccumulator += dt;
    int64_t skipped = 0;
    if (stepAccumulator > CAP) {
        // Whatever exceeds the ten steps the cap keeps counts as skipped frames: an accumulator of
        // 200 ms gives trunc(200 / 16.67 - 10) = 2.
        skipped = static_cast<int64_t>(std::trunc(stepAccumulator / STEP - 10.0));
        stepAccumulator = CAP;
    }
    steps = 0;
    // With the 5% margin, one 16.67 ms frame from an empty accumulator counts no step; the second
    // brings it to 33.3 ms, counts one and leaves 16.67.
    while (stepAccumulator > STEP_THRESHOLD) {
        steps++;
        stepAccumulator -= STEP;
    }
    return skipped > 0 ? skipped : 0;
}

void FrameClock::applyStepLock() {
    // Pinned at STEP, the next frame's dt pushes it past 17.5 ms for any dt above 0.83 ms, and a
    // second step needs dt above 17.5, so every dt in between counts exactly one step.
    if (steps == 1 && stepLockCountdown == 0) stepAccumulator = STEP;
    // Any frame of zero or several steps holds the pin off for the next 15 beginFrame calls.
    if (steps != 1) stepLockCountdown = STEP_LOCK_FRAMES;
}

void FrameClock::frameSwapped(double (*readClock)()) {
    lastFrameTime = clockNow;
    clockNow = readClock();
}
