// The resampler: renders one voice into a block of interleaved stereo 32-bit
// samples (full-scale 16-bit input times 32768) at the voice's rate, by linear
// interpolation from a 1024-entry weight table. Rates below 1 read through the
// 2x or 4x upsampler; rates above maxRate play at maxRate, rates below
// minRate are silent. Ends, loops and onEnd calls happen here.
#pragma once

#include <cstdint>

class SourceFetcher;
struct Voice;

struct ResamplerLimits {
    double maxRate = 4.0;
    double minRate = 0.02;
    double upsampleGain = 0.5;
};

// Writes up to n samples (n/2 frames) into `out` and returns how many: fewer
// when a non-looping sound ends within the block, 0 for an idle, failed or
// too slow voice. Updates the voice's position; an ended voice becomes idle.
int32_t renderVoice(Voice& voice, int voiceIndex, SourceFetcher& fetcher, const ResamplerLimits& limits,
                    int32_t* out, int32_t n);
