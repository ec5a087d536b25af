#include "sound/upsampling.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Half-band interpolator for the new frame between x[m] and x[m+1]: the
// coefficient of the pair (x[m-i], x[m+1+i]) for i = 0..4.
constexpr float HALF_BAND[5] = {0.6168194f, -0.19309475f, 0.10169373f, -0.058901284f, 0.033484492f};

// Quarter-band impulse response h(0..19); h is symmetric and zero at every
// multiple of 4 but the centre, so each output sample sees ten source frames.
constexpr float QUARTER_BAND[20] = {1.0f,          0.88589835f,   0.6220085f,    0.2878113f,  0.0f,
                                    -0.16394058f,  -0.18680619f,  -0.108145766f, 0.0f,        0.075407214f,
                                    0.090008475f,  0.05351467f,   0.0f,          -0.037809033f, -0.04473538f,
                                    -0.026128821f, 0.0f,          0.017323535f,  0.019528482f, 0.016074808f};

// Truncation towards zero through the integer conversion (a single
// instruction, unlike std::trunc on baseline x86-64). Sums here stay far
// inside the 32-bit range.
float truncated(float value) { return static_cast<float>(static_cast<int32_t>(value)); }

// The sample times the gain, clamped to 16 bits and truncated; clamping before
// the conversion gives the same result and keeps it in range.
int16_t toSample(int32_t value, double gain) {
    const double scaled = std::clamp(static_cast<double>(value) * gain, -32768.0, 32767.0);
    return static_cast<int16_t>(static_cast<int32_t>(scaled));
}

// QUARTER_BAND by phase (1..3) and source frame m-4..m+5: the weight of that
// frame in the output at upsampled position 4m + phase.
struct QuarterBandTaps {
    float weight[4][10] = {};
    constexpr QuarterBandTaps() {
        for (int phase = 1; phase < 4; phase++) {
            for (int tap = 0; tap < 10; tap++) {
                int offset = 4 * (4 - tap) + phase;
                weight[phase][tap] = QUARTER_BAND[offset < 0 ? -offset : offset];
            }
        }
    }
};
constexpr QuarterBandTaps QUARTER_TAPS;

// Source frames are upsampled a run at a time, one channel after the other,
// with every step of the filters applied to the whole run at once: loops the
// compiler runs on several frames together. Each output still sums its taps
// in the same order, truncating as it goes, so the samples are the same as
// working frame by frame.
constexpr int RUN = 64;
constexpr int REACH_BEFORE = 4;  // the filters read frames m-4 to m+5
constexpr int REACH = RUN + 10;

// One channel of source frames m0-4 .. m0+RUN+5.
struct Run {
    int32_t samples[REACH];
    float values[REACH];
};

// The new samples of one run and channel, by phase (0 is the source frame).
using RunOutput = int16_t[4][RUN];

void halfBandRun(const Run& run, int length, double gain, RunOutput& result) {
    for (int lane = 0; lane < length; lane++) {
        result[0][lane] = toSample(run.samples[lane + REACH_BEFORE], gain);
    }
    float sums[RUN] = {};
    for (int i = 0; i < 5; i++) {
        for (int lane = 0; lane < length; lane++) {
            const int32_t pair = run.samples[lane + REACH_BEFORE - i] + run.samples[lane + REACH_BEFORE + 1 + i];
            sums[lane] += HALF_BAND[i] * static_cast<float>(pair);
        }
    }
    for (int lane = 0; lane < length; lane++) result[1][lane] = toSample(static_cast<int32_t>(sums[lane]), gain);
}

void quarterBandRun(const Run& run, int length, double gain, RunOutput& result) {
    for (int lane = 0; lane < length; lane++) {
        result[0][lane] = toSample(run.samples[lane + REACH_BEFORE], gain);
    }
    for (int phase = 1; phase < 4; phase++) {
        float sums[RUN] = {};
        for (int tap = 0; tap < 10; tap++) {
            const float weight = QUARTER_TAPS.weight[phase][tap];
            for (int lane = 0; lane < length; lane++) {
                sums[lane] = truncated(sums[lane] + weight * run.values[lane + tap]);
            }
        }
        for (int lane = 0; lane < length; lane++) {
            result[phase][lane] = toSample(static_cast<int32_t>(sums[lane]), gain);
        }
    }
}

// One instance per path and channel count, so the inner loops are fixed.
template <int Factor, int Channels>
int32_t upsampleFrames(const int32_t* padded, int32_t frames, double gain, int16_t* out, int32_t capacity) {
    const int32_t last = std::min(frames, UPSAMPLE_MARGIN_FRAMES + capacity / (Factor * Channels));
    int32_t written = 0;
    Run run;
    RunOutput result[Channels];
    for (int32_t first = UPSAMPLE_MARGIN_FRAMES; first < last; first += RUN) {
        const int length = static_cast<int>(std::min<int32_t>(RUN, last - first));
        for (int c = 0; c < Channels; c++) {
            const int32_t* source = padded + (first - REACH_BEFORE) * Channels + c;
            for (int k = 0; k < length + 10; k++) {
                run.samples[k] = source[k * Channels];
                run.values[k] = static_cast<float>(run.samples[k]);
            }
            if constexpr (Factor == 2) {
                halfBandRun(run, length, gain, result[c]);
            } else {
                quarterBandRun(run, length, gain, result[c]);
            }
        }
        for (int lane = 0; lane < length; lane++) {
            for (int phase = 0; phase < Factor; phase++) {
                for (int c = 0; c < Channels; c++) out[written++] = result[c][phase][lane];
            }
        }
    }
    return written;
}

}  // namespace

int32_t upsample(int factor, const int32_t* padded, int32_t frames, int channels, double gain, int16_t* out,
                 int32_t capacity) {
    if (factor == 2) {
        return channels == 2 ? upsampleFrames<2, 2>(padded, frames, gain, out, capacity)
                             : upsampleFrames<2, 1>(padded, frames, gain, out, capacity);
    }
    return channels == 2 ? upsampleFrames<4, 2>(padded, frames, gain, out, capacity)
                         : upsampleFrames<4, 1>(padded, frames, gain, out, capacity);
}
