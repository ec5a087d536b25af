// The resampler: renders one voice into a block of interleaved stereo 32-bit
// samples (full-scale 16-bit input times 32768) at the voice's rate, by linear
// interpolation from a 1024-entry weight table. Rates below 1 read through the
// 2x or 4x upsampler; rates above maxRate play at maxRate, rates below
// minRate are silent. Ends, loops and onEnd calls happen here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SourceFetcher;
struct Voice;

struct ResamplerLimits {
    double maxRate = 4.0;
    double minRate = 0.02;
    double upsampleGain = 0.5;
};

// How a voice is read at its rate: k source-domain samples per source sample
// (1, 2 or 4), and for each of the 1024 table places the interpolation
// weights and where its source samples lie in the source domain.
struct ResamplePlan {
    static constexpr int TABLE_SIZE = 1024;

    int factor = 1;
    int32_t framesPer1024 = 0;  // source-domain frames read per 1024 output frames
    bool exactRate = false;     // a rate of exactly 1 in its domain: no look-ahead
    int32_t weightA[TABLE_SIZE];
    int32_t weightB[TABLE_SIZE];
    // The same weights shifted right by weightShift, as a pair of 16-bit
    // values (A low, B high), when every weight allows it without loss: then
    // one multiply-add instruction weighs a pair of samples.
    bool packed = false;
    int weightShift = 0;
    uint32_t packedWeights[TABLE_SIZE];
    // Samples from place 0's source samples to each place's; the last entry
    // is where the next pass through the table starts.
    int32_t offset[TABLE_SIZE + 1];
};

// Each voice's plan, kept from block to block and made again only when the
// voice's rate, its sound's channel count or the limits change.
class ResamplePlans {
public:
    explicit ResamplePlans(int voices) : plans_(static_cast<size_t>(voices)) {}
    const ResamplePlan& forVoice(int voiceIndex, double rate, int channels, const ResamplerLimits& limits);

private:
    struct Kept {
        double rate = -1.0;
        int channels = 0;
        double maxRate = 0.0;
        double upsampleGain = 0.0;
        ResamplePlan plan;
    };
    std::vector<Kept> plans_;
};

// Writes up to n samples (n/2 frames) into `out` and returns how many: fewer
// when a non-looping sound ends within the block, 0 for an idle, failed or
// too slow voice. Updates the voice's position; an ended voice becomes idle.
int32_t renderVoice(Voice& voice, int voiceIndex, SourceFetcher& fetcher, ResamplePlans& plans,
                    const ResamplerLimits& limits, int32_t* out, int32_t n);
