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

int16_t toSample(int32_t value, double gain) {
    int64_t scaled = static_cast<int64_t>(static_cast<double>(value) * gain);
    return static_cast<int16_t>(std::clamp<int64_t>(scaled, -32768, 32767));
}

int32_t halfBandSample(const int32_t* x, int m, int channels, int c) {
    float sum = 0.0f;
    for (int i = 0; i < 5; i++) {
        sum += HALF_BAND[i] * static_cast<float>(x[(m - i) * channels + c] + x[(m + 1 + i) * channels + c]);
    }
    return static_cast<int32_t>(sum);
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

// The three new frames after source frame m: source frames m-4 to m+5 in
// order, each sum truncated after every addition. The sums of all phases and
// channels run side by side.
template <int Channels>
void quarterBandFrames(const int32_t* x, int m, int32_t (&out)[4][2]) {
    float sums[4][2] = {};
    for (int tap = 0; tap < 10; tap++) {
        const int32_t* frame = x + (m - 4 + tap) * Channels;
        for (int phase = 1; phase < 4; phase++) {
            for (int c = 0; c < Channels; c++) {
                sums[phase][c] = truncated(sums[phase][c] + QUARTER_TAPS.weight[phase][tap] * static_cast<float>(frame[c]));
            }
        }
    }
    for (int phase = 1; phase < 4; phase++) {
        for (int c = 0; c < Channels; c++) out[phase][c] = static_cast<int32_t>(sums[phase][c]);
    }
}

// One instance per path and channel count, so the inner loops are fixed.
template <int Factor, int Channels>
int32_t upsampleFrames(const int32_t* padded, int32_t frames, double gain, int16_t* out, int32_t capacity) {
    const int32_t last = std::min(frames, UPSAMPLE_MARGIN_FRAMES + capacity / (Factor * Channels));
    int32_t written = 0;
    int32_t frame[4][2] = {};
    for (int m = UPSAMPLE_MARGIN_FRAMES; m < last; m++) {
        for (int c = 0; c < Channels; c++) frame[0][c] = padded[m * Channels + c];
        if constexpr (Factor == 2) {
            for (int c = 0; c < Channels; c++) frame[1][c] = halfBandSample(padded, m, Channels, c);
        } else {
            quarterBandFrames<Channels>(padded, m, frame);
        }
        for (int phase = 0; phase < Factor; phase++) {
            for (int c = 0; c < Channels; c++) out[written++] = toSample(frame[phase][c], gain);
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
