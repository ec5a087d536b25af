// The main loop's clock: monotonic millisecond readings, the frame time handed
// to every timed behaviour (frameDelta), and a 60 Hz step accumulator kept only
// to report stalls. Once frames have run steadily at one step each for a while,
// the accumulator is pinned so small jitter keeps counting one step per frame.
#pragma once

#include <cstdint>

// Milliseconds of a monotonic clock, read as whole nanoseconds times 1e-6.
double readClockMs();

struct FrameClock {
    static constexpr double STEP = 1000.0 / 60.0;
    static constexpr double CAP = STEP * 10.0;
    static constexpr double STEP_THRESHOLD = STEP * 1.05;
    static constexpr int STEP_LOCK_FRAMES = 15;

    double clockNow = 0.0;
    double lastFrameTime = -1.0;  // -1 until the first frame has been swapped
    double stepAccumulator = 0.0;
    int stepLockCountdown = 0;
    int steps = 0;  // steps counted by the last advance

    // Start of a loop iteration: the step lock's countdown runs down.
    void beginFrame();
    // The time of the previous frame: 0 on the first frame (which reads the
    // clock), otherwise the time between the last two clock readings.
    double frameTime(double (*readClock)());
    // Feeds one frame time into the accumulator and counts its steps. Returns
    // how many frames a stall skipped (0 when none): the caller reports them.
    int64_t advance(double dt);
    // After the update: pins the accumulator to one step while frames keep
    // counting exactly one step, and releases the pin for a while otherwise.
    void applyStepLock();
    // After the buffer swap.
    void frameSwapped(double (*readClock)());
};

// The loop's clock; clockNow is the time of the last buffer swap.
extern FrameClock frameClock;
