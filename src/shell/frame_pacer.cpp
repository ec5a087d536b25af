#include "shell/frame_pacer.h"

void FramePacer::setRefreshRate(int hertz) { refreshRate = hertz > 0 ? hertz : DEFAULT_RATE; }

double FramePacer::framePeriod(bool hidden) const { return 1000.0 / (hidden ? HIDDEN_RATE : refreshRate); }

double FramePacer::waitAfterSwap(double lastFrameEnd, double now, bool hidden) const {
    // Before the first frame there is nothing to pace against.
    if (lastFrameEnd < 0.0) return 0.0;
    double left = framePeriod(hidden) - (now - lastFrameEnd);
    return left > 0.0 ? left : 0.0;
}
