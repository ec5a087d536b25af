#include "sound/upsampling.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Each value times the gain, clamped to 16 bits and truncated; clamping before
// the conversion gives the same result and keeps it in range.
int16_t toSample(int32_t value, double gain) {
    const double scaled = std::clamp(static_cast<double>(value) * gain, -32768.0, 32767.0);
    return static_cast<int16_t>(static_cast<int32_t>(scaled));
}

#if defined(__SSE2__)
// toSample on the low two values: the processor's max and min give the clamp
// (NaN cannot occur here).
__m128i toSamplesLow2(__m128i values, __m128d gain) {
    const __m128d scaled = _mm_mul_pd(_mm_cvtepi32_pd(values), gain);
    return _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(scaled, _mm_set1_pd(-32768.0)), _mm_set1_pd(32767.0)));
}

__m128i toSamples4(__m128i values, __m128d gain) {
    return _mm_unpacklo_epi64(toSamplesLow2(values, gain),
                              toSamplesLow2(_mm_shuffle_epi32(values, _MM_SHUFFLE(3, 2, 3, 2)), gain));
}
#endif

// A gain that is a power of two between 2^-100 and 2^6: the values here (16-bit
// samples through the filters, below 2^18 in magnitude) times such a gain are
// exact in single precision, so the product truncates as the double one does,
// and it stays far inside the 32-bit range.
bool exactInSinglePrecision(double gain) {
    const float single = static_cast<float>(gain);
    return single == gain && single >= 0x1p-100f && single <= 64.0f && (std::bit_cast<uint32_t>(single) & 0x7FFFFF) == 0;
}

// toSample on `length` values, eight at a time where the processor allows.
void toSamples(const int32_t* values, int length, double gain, int16_t* out) {
    int lane = 0;
#if defined(__SSE2__)
    // The single-precision products are truncated to 32 bits and clamped by
    // the saturating pack; the double ones are clamped first.
    if (exactInSinglePrecision(gain)) {
        const __m128 gains = _mm_set1_ps(static_cast<float>(gain));
        auto scaled4 = [&](const int32_t* four) {
            const __m128 products =
                _mm_mul_ps(_mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(four))), gains);
            return _mm_cvttps_epi32(products);
        };
        for (; lane + 8 <= length; lane += 8) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + lane),
                             _mm_packs_epi32(scaled4(values + lane), scaled4(values + lane + 4)));
        }
    } else {
        const __m128d gains = _mm_set1_pd(gain);
        for (; lane + 8 <= length; lane += 8) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + lane));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + lane + 4));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + lane),
                             _mm_packs_epi32(toSamples4(low, gains), toSamples4(high, gains)));
        }
    }
#endif
    for (; lane < length; lane++) out[lane] = toSample(values[lane], gain);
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

// Source frames are upsampled a run at a time, one channel after the other:
// each filter works along the run, summing all its taps for one output before
// the next, in the same order and truncating as it goes. The compiler runs
// these loops on several outputs at once.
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
    toSamples(run.samples + REACH_BEFORE, length, gain, result[0]);
    int32_t whole[RUN];
    for (int lane = 0; lane < length; lane++) {
        const int32_t* x = run.samples + REACH_BEFORE + lane;
        float sum = 0.0f;
#pragma GCC unroll 5
        for (int i = 0; i < 5; i++) sum += HALF_BAND[i] * static_cast<float>(x[-i] + x[1 + i]);
        whole[lane] = static_cast<int32_t>(sum);
    }
    toSamples(whole, length, gain, result[1]);
}

void quarterBandRun(const Run& run, int length, double gain, RunOutput& result) {
    toSamples(run.samples + REACH_BEFORE, length, gain, result[0]);
    for (int phase = 1; phase < 4; phase++) {
        const float* weights = QUARTER_TAPS.weight[phase];
        int32_t whole[RUN];
        for (int lane = 0; lane < length; lane++) {
            float sum = 0.0f;
#pragma GCC unroll 10
            for (int tap = 0; tap < 10; tap++) sum = truncated(sum + weights[tap] * run.values[lane + tap]);
            whole[lane] = static_cast<int32_t>(sum);
        }
        toSamples(whole, length, gain, result[phase]);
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
        // Interleaved back: each source frame, then its new frames, every channel.
        int16_t* frames = out + written;
        for (int lane = 0; lane < length; lane++) {
#pragma GCC unroll 4
            for (int phase = 0; phase < Factor; phase++) {
#pragma GCC unroll 2
                for (int c = 0; c < Channels; c++) frames[(lane * Factor + phase) * Channels + c] = result[c][phase][lane];
            }
        }
        written += length * Factor * Channels;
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
