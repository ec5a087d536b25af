#include "sound/resampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "sound/sound.h"
#include "sound/source_fetch.h"
#include "sound/voice.h"

namespace {

constexpr int TABLE_SIZE = ResamplePlan::TABLE_SIZE;

// Finds the smallest shift that brings every weight into 16 bits while
// dividing it exactly (the table's weights are whole multiples of scale/1024).
void packWeights(ResamplePlan& plan) {
    plan.packed = false;
    for (int shift = 0; shift <= 16 && !plan.packed; shift++) {
        const int32_t mask = (1 << shift) - 1;
        bool fits = true;
        for (int j = 0; j < TABLE_SIZE && fits; j++) {
            const int32_t a = plan.weightA[j], b = plan.weightB[j];
            fits = (a & mask) == 0 && (b & mask) == 0 && (a >> shift) <= INT16_MAX && (b >> shift) <= INT16_MAX;
        }
        if (!fits) continue;
        plan.packed = true;
        plan.weightShift = shift;
        for (int j = 0; j < TABLE_SIZE; j++) {
            plan.packedWeights[j] = static_cast<uint32_t>(plan.weightA[j] >> shift) |
                                    (static_cast<uint32_t>(plan.weightB[j] >> shift) << 16);
        }
    }
}

// The two weights of an entry add up to at most the scale (65536 at most),
// so a weighted pair of 16-bit samples always fits in 32 bits.
void planResampling(double rate, const ResamplerLimits& limits, int channels, ResamplePlan& plan) {
    int32_t scale = 32768;
    plan.factor = 1;
    if (rate < 1.0) {
        rate *= 2.0;
        plan.factor = 2;
        scale = static_cast<int32_t>(32768.0 / limits.upsampleGain);
        if (rate < 1.0) {
            rate *= 2.0;
            plan.factor = 4;
        }
    }
    plan.exactRate = rate == 1.0;
    double limited = std::min(rate, limits.maxRate);
    const int32_t step = plan.factor * static_cast<int32_t>(std::floor(limited * TABLE_SIZE / plan.factor));
    // The step is a whole number of 1024ths, so the phase is exact and comes
    // back to 0 after the table's last entry.
    double phase = 0.0;
    plan.framesPer1024 = 0;
    plan.offset[0] = 0;
    for (int j = 0; j < TABLE_SIZE; j++) {
        plan.weightA[j] = static_cast<int32_t>((1.0 - phase) * scale);
        plan.weightB[j] = static_cast<int32_t>(scale * phase);
        phase += static_cast<double>(step) / TABLE_SIZE;
        plan.offset[j + 1] = plan.offset[j];
        while (phase >= 1.0) {
            phase -= 1.0;
            plan.offset[j + 1] += channels;
            plan.framesPer1024++;
        }
    }
    packWeights(plan);
}

#if defined(__SSE2__)
__m128i loadPair(const int16_t* x) {
    int32_t pair;
    std::memcpy(&pair, x, sizeof pair);
    return _mm_cvtsi32_si128(pair);
}

// The first frames of a run from table place j, four at a time, through the
// multiply-add of 16-bit pairs: (x0 a + x1 b) >> shift is exact, then shifted
// back. Returns how many frames it wrote; the caller does the rest one by one.
template <int Channels>
int interpolatePacked(const ResamplePlan& plan, const int16_t* samples, int j, int run, int32_t* out) {
    const int32_t* offset = plan.offset + j;
    const uint32_t* weights = plan.packedWeights + j;
    const __m128i shift = _mm_cvtsi32_si128(plan.weightShift);
    int f = 0;
    for (; f + 4 <= run; f += 4) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + f));
        if constexpr (Channels == 2) {
            // Each frame's four samples L0 R0 L1 R1 become the pairs (L0 L1) (R0 R1),
            // weighed by the frame's weights twice.
            __m128i frames[2];
            for (int h = 0; h < 2; h++) {
                const __m128i x = _mm_unpacklo_epi64(
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + offset[f + 2 * h])),
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + offset[f + 2 * h + 1])));
                const __m128i pairs = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 1, 2, 0)),
                                                          _MM_SHUFFLE(3, 1, 2, 0));
                const __m128i frameWeights = h == 0 ? _mm_unpacklo_epi32(w, w) : _mm_unpackhi_epi32(w, w);
                frames[h] = _mm_sll_epi32(_mm_madd_epi16(pairs, frameWeights), shift);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * f), frames[0]);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * f + 4), frames[1]);
        } else {
            const __m128i pairs =
                _mm_unpacklo_epi64(_mm_unpacklo_epi32(loadPair(samples + offset[f]), loadPair(samples + offset[f + 1])),
                                   _mm_unpacklo_epi32(loadPair(samples + offset[f + 2]), loadPair(samples + offset[f + 3])));
            const __m128i v = _mm_sll_epi32(_mm_madd_epi16(pairs, w), shift);
            // The same value on both channels.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * f), _mm_unpacklo_epi32(v, v));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * f + 4), _mm_unpackhi_epi32(v, v));
        }
    }
    return f;
}
#endif

// Interpolates output frames from table place j on, while the block has room
// and their source samples start before spanEnd. A pass through the table at
// a time: each frame finds its samples by its place's offset, so no frame
// waits on the one before. `index` and `j` are left at the next frame's.
template <int Channels>
void interpolate(const ResamplePlan& plan, const int16_t* samples, int32_t base, int64_t spanEnd, int32_t* out,
                 int32_t n, int32_t& written, int32_t& index, int& j) {
    while (written < n && index < spanEnd) {
        const int32_t passStart = index - plan.offset[j];
        int run = std::min<int32_t>(TABLE_SIZE - j, (n - written) / 2);
        if (run <= 0) break;
        // Frames whose samples start at or past the span's end wait for the next span.
        const int64_t limit = spanEnd - passStart;
        if (plan.offset[j + run - 1] >= limit) {
            run = static_cast<int>(std::lower_bound(plan.offset + j, plan.offset + j + run, limit) - (plan.offset + j));
        }
        const int32_t shift = passStart - base;
        int32_t* o = out + written;
        int f = 0;
#if defined(__SSE2__)
        if (plan.packed) f = interpolatePacked<Channels>(plan, samples + shift, j, run, o);
#endif
        for (; f < run; f++) {
            const int16_t* x = samples + (shift + plan.offset[j + f]);
            const int32_t a = plan.weightA[j + f];
            const int32_t b = plan.weightB[j + f];
            if constexpr (Channels == 2) {
                o[2 * f] = x[0] * a + x[2] * b;
                o[2 * f + 1] = x[1] * a + x[3] * b;
            } else {
                o[2 * f] = o[2 * f + 1] = x[0] * a + x[1] * b;
            }
        }
        written += 2 * run;
        j += run;
        index = passStart + plan.offset[j];
        if (j == TABLE_SIZE) j = 0;
    }
}

}  // namespace

const ResamplePlan& ResamplePlans::forVoice(int voiceIndex, double rate, int channels, const ResamplerLimits& limits) {
    Kept& kept = plans_[static_cast<size_t>(voiceIndex)];
    if (kept.rate != rate || kept.channels != channels || kept.maxRate != limits.maxRate ||
        kept.upsampleGain != limits.upsampleGain) {
        planResampling(rate, limits, channels, kept.plan);
        kept.rate = rate;
        kept.channels = channels;
        kept.maxRate = limits.maxRate;
        kept.upsampleGain = limits.upsampleGain;
    }
    return kept.plan;
}

int32_t renderVoice(Voice& voice, int voiceIndex, SourceFetcher& fetcher, ResamplePlans& plans,
                    const ResamplerLimits& limits, int32_t* out, int32_t n) {
    Sound* sound = voice.sound.load(std::memory_order_relaxed);
    if (!sound || sound->failed || sound->channels == 0) return 0;
    const double rate = voice.rate;
    if (!(rate >= limits.minRate)) return 0;  // NaN too

    const int channels = sound->channels;
    const ResamplePlan& plan = plans.forVoice(voiceIndex, rate, channels, limits);
    const int k = plan.factor;
    // Source-domain samples the block reads: n/2 output frames, each channel.
    const int32_t needed =
        static_cast<int32_t>((static_cast<int64_t>(n / 2) * plan.framesPer1024) / TABLE_SIZE) * channels;
    const int32_t lookAhead = plan.exactRate ? 0 : channels * k;

    int32_t written = 0;
    int j = 0;
    int32_t position = voice.position;
    int32_t index = position;
    // Restarts (loop, onEnd) that produced nothing: a second one in a row
    // means the source has nothing to play, so the voice ends instead of spinning.
    int idleRestarts = 0;
    while (written < n) {
        SourceSpan span = k == 1 ? fetcher.fetch(voice, voiceIndex, position, position + needed + lookAhead)
                                 : fetcher.fetchUpsampled(k, voice, voiceIndex, position,
                                                          position + needed / k + lookAhead, limits.upsampleGain);
        const int32_t base = position;
        const int64_t endSample = sound->endSample;
        const int64_t soundEnd = endSample >= 0 ? base + int64_t{k} * (endSample - base) : INT64_MAX;
        const int64_t spanEnd = std::min<int64_t>(int64_t{base} + span.count, soundEnd);
        const int32_t writtenBefore = written;
        index = base;
        if (channels == 2) {
            interpolate<2>(plan, span.samples, base, spanEnd, out, n, written, index, j);
        } else {
            interpolate<1>(plan, span.samples, base, spanEnd, out, n, written, index, j);
        }
        // Back to whole source frames.
        int32_t travelled = (index - base) / k;
        position = base + travelled - travelled % channels;
        if (written >= n) break;

        if (index < soundEnd && span.count > 0) continue;  // more of the stream to fetch
        idleRestarts = written == writtenBefore ? idleRestarts + 1 : 0;
        if (idleRestarts >= 2) {
            voice.sound.store(nullptr, std::memory_order_relaxed);
            break;
        }
        if (voice.onEnd) {
            voice.position = position;
            voice.onEnd();
            sound = voice.sound.load(std::memory_order_relaxed);
            // A sound of another layout waits for the next block's plan.
            if (!sound || sound->failed || sound->channels != channels) break;
            position = voice.position;
        } else if (voice.looping) {
            const int64_t loopSample = int64_t{channels} * sound->loopStart;
            if (sound->endSample >= 0 && (sound->endSample == 0 || loopSample >= sound->endSample)) {
                voice.sound.store(nullptr, std::memory_order_relaxed);  // nothing to loop over
                break;
            }
            position = static_cast<int32_t>(loopSample);
        } else {
            voice.sound.store(nullptr, std::memory_order_relaxed);
            break;
        }
    }
    voice.position = position;
    return written;
}
