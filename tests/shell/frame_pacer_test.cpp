// The main loop's wait after a swap: it fills the frame up to the display's
// period when the swap came back early, and never waits after a slow frame.
#include <gtest/gtest.h>

#include "shell/frame_clock.h"
#include "shell/frame_pacer.h"

TEST(FramePacer, WaitsOutTheRestOfTheFrame) {
    struct Case {
        int refreshRate;
        bool hidden;
        double lastFrameEnd, now, expectedWait;
    };
    const Case cases[] = {
        {60, false, 1000.0, 1002.0, 1000.0 / 60.0 - 2.0},  // a swap that did not wait
        {60, false, 1000.0, 1000.0 + 1000.0 / 60.0, 0.0},  // the swap waited for the display
        {60, false, 1000.0, 1040.0, 0.0},                  // a slow frame is never stretched
        {144, false, 1000.0, 1001.0, 1000.0 / 144.0 - 1.0},
        {0, false, 1000.0, 1001.0, 1000.0 / 60.0 - 1.0},   // an unknown rate counts as 60 Hz
        {60, true, 1000.0, 1002.0, 125.0 - 2.0},           // hidden: a few frames a second
        {60, false, -1.0, 5.0, 0.0},                       // nothing to pace the first frame against
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        pacer.setRefreshRate(c.refreshRate);
        EXPECT_NEAR(pacer.waitAfterSwap(c.lastFrameEnd, c.now, c.hidden), c.expectedWait, 1e-9)
            << c.refreshRate << " Hz, hidden " << c.hidden << ", frame of " << c.now - c.lastFrameEnd << " ms";
    }
}

TEST(FramePacer, HiddenFramesStayShortOfTheStallReport) {
    // A pinned accumulator (one step) plus a hidden frame stays under the cap
    // of ten steps, so a minimised game does not report skipped frames.
    FramePacer pacer;
    EXPECT_LT(FrameClock::STEP + pacer.framePeriod(true), FrameClock::CAP);
}
