#include "sound/upsampling.h"

#include <algorithm>
#include <cmath>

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

int16_t toSample(int32_t value, double gain) {
    double scaled = std::trunc(static_cast<double>(value) * gain);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

int32_t halfBandSample(const int32_t* x, int m, int channels, int c) {
    float sum = 0.0f;
    for (int i = 0; i < 5; i++) {
        sum += HALF_BAND[i] * static_cast<float>(x[(m - i) * channels + c] + x[(m + 1 + i) * channels + c]);
    }
    return static_cast<int32_t>(sum);
}

// The output at upsampled position 4m + phase (phase 1..3): source frames m-4
// to m+5 in order, the sum truncated after every addition.
int32_t quarterBandSample(const int32_t* x, int m, int phase, int channels, int c) {
    float sum = 0.0f;
    for (int source = m - 4; source <= m + 5; source++) {
        int offset = 4 * (m - source) + phase;
        sum = std::trunc(sum + QUARTER_BAND[std::abs(offset)] * static_cast<float>(x[source * channels + c]));
    }
    return static_cast<int32_t>(sum);
}

}  // namespace

int32_t upsample(int factor, const int32_t* padded, int32_t frames, int channels, double gain, int16_t* out,
                 int32_t capacity) {
    int32_t written = 0;
    for (int m = UPSAMPLE_MARGIN_FRAMES; m < frames; m++) {
        if (written + factor * channels > capacity) break;
        for (int phase = 0; phase < factor; phase++) {
            for (int c = 0; c < channels; c++) {
                int32_t value = padded[m * channels + c];
                if (phase != 0) {
                    value = factor == 2 ? halfBandSample(padded, m, channels, c)
                                        : quarterBandSample(padded, m, phase, channels, c);
                }
                out[written++] = toSample(value, gain);
            }
        }
    }
    return written;
}
