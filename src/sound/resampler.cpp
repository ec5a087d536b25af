#include "sound/resampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "sound/sound.h"
#include "sound/source_fetch.h"
#include "sound/voice.h"

namespace {

constexpr int TABLE_SIZE = ResamplePlan::TABLE_SIZE;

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
}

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
        for (int f = 0; f < run; f++) {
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
        if (plan.exactRate) {
            // One source frame per output frame at full weight: a plain scaled copy.
            const int64_t scale = plan.weightA[0];
            const int32_t frames = static_cast<int32_t>(std::min<int64_t>((n - written) / 2,
                                                                          (spanEnd - index + channels - 1) / channels));
            const int16_t* x = span.samples + (index - base);
            for (int32_t f = 0; f < frames; f++) {
                out[written + 2 * f] = static_cast<int32_t>(x[f * channels] * scale);
                out[written + 2 * f + 1] = static_cast<int32_t>(x[f * channels + channels - 1] * scale);
            }
            written += 2 * frames;
            index += frames * channels;
            j = (j + frames) & (TABLE_SIZE - 1);
        } else if (channels == 2) {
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
