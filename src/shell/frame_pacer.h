// Keeps the main loop from spinning when the buffer swap returns at once (no
// vsync, a software renderer, a virtual display) or nobody can see the
// window: after each swap the loop sleeps out what is left of the frame's
// share of time. A swap that does wait for the display leaves nothing to wait.
// The loop never touches the swap interval; this wait is its own.
#pragma once

struct FramePacer {
    // Frames a second while the window is hidden or minimised: few enough to
    // cost next to nothing, and each frame stays short of the stall report.
    static constexpr double HIDDEN_RATE = 8.0;
    // When the display does not say how often it refreshes.
    static constexpr double DEFAULT_RATE = 60.0;

    // The display's refresh rate in hertz; 0 or less means unknown.
    void setRefreshRate(int hertz);
    // The shortest time from one frame's end to the next, in milliseconds.
    double framePeriod(bool hidden) const;
    // How long to sleep, in milliseconds, when the previous frame ended at
    // lastFrameEnd and this one is ready at now (both on the loop's clock).
    double waitAfterSwap(double lastFrameEnd, double now, bool hidden) const;

    double refreshRate = DEFAULT_RATE;
};
