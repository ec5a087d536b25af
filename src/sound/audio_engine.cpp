#include "sound/audio_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

AudioEngine audioEngine;

namespace {

// What converting the float to a whole number gives, as a float: from 2^23 up
// a float is whole already; below, the 32-bit conversion truncates. Both are
// worked out for every sample and one is chosen, so the loops stay branch-free
// and the compiler can run them on several samples at once.
inline float truncated(float value) {
    constexpr float WHOLE_FROM = 8388608.0f;
    const bool small = std::fabs(value) < WHOLE_FROM;
    const float whole = static_cast<float>(static_cast<int32_t>(small ? value : 0.0f));
    return small ? whole : value;
}

}  // namespace

void AudioEngine::prepareBuffers(int32_t n) {
    if (blockSize_ == n) return;
    if (blockSize_ != 0) std::printf("Audio: Switched from %d samples to %d samples!\n", blockSize_, n);
    sums_.assign(static_cast<size_t>(n), 0.0f);
    mix_.assign(static_cast<size_t>(n), 0);
    voiceBuffer_.assign(static_cast<size_t>(n), 0);
    fetcher_.resize(n, limits.maxRate);
    blockSize_ = n;
}

void AudioEngine::mixBlock(int32_t* out, int32_t n) {
    frameCounter.store((frameCounter.load(std::memory_order_relaxed) + n / 2) % FRAME_PERIOD,
                       std::memory_order_relaxed);
    prepareBuffers(n);
    std::fill(sums_.begin(), sums_.end(), 0.0f);
    {
        std::lock_guard<std::mutex> guard(lock);
        for (Voice& voice : voices) {
            if (voice.pendingSwitch.load(std::memory_order_acquire)) {
                voice.sound.store(voice.pendingSound, std::memory_order_relaxed);
                voice.position = voice.pendingPosition;
                voice.pendingSwitch.store(false, std::memory_order_release);
            }
            if (voice.onBlock) voice.onBlock();
        }
    }
    for (int index = 0; index < VOICES; index++) {
        std::lock_guard<std::mutex> guard(lock);
        mixVoice(index, n);
    }
    for (int32_t i = 0; i < n; i++) mix_[i] = static_cast<int64_t>(sums_[i]);
    normalise(mix_.data(), out, n);
    fetcher_.endBlock();
}

void AudioEngine::mixVoice(int index, int32_t n) {
    Voice& voice = voices[index];
    const int32_t count = renderVoice(voice, index, fetcher_, plans_, limits, voiceBuffer_.data(), n);
    const float gain = voice.gain;
    const int32_t* samples = voiceBuffer_.data();
    float* sums = sums_.data();
    if (voice.targetGain == Voice::NO_RAMP) {
#pragma GCC unroll 2
        for (int32_t i = 0; i < count; i++) sums[i] = truncated(static_cast<float>(samples[i]) * gain + sums[i]);
    } else {
        // The ramp spans the whole block, also when the voice ends early.
        const float step = (voice.targetGain - gain) * (1.0f / static_cast<float>(n));
        for (int32_t i = 0; i < count; i++) {
            sums[i] = truncated((static_cast<float>(i) * step + gain) * static_cast<float>(samples[i]) + sums[i]);
        }
    }
}

void AudioEngine::normalise(const int64_t* mix, int32_t* out, int32_t n) {
    // The peak magnitude, at least HEADROOM: the highest and the lowest
    // sample are found apart, without branches.
    int64_t highest = HEADROOM;
    int64_t lowest = -HEADROOM;
    for (int32_t i = 0; i < n; i++) {
        highest = std::max(highest, mix[i]);
        lowest = std::min(lowest, mix[i]);
    }
    const int64_t peak = std::max(highest, -lowest);
    if (peak == HEADROOM) {
        for (int32_t i = 0; i < n; i++) out[i] = static_cast<int32_t>(mix[i] * 2);
        return;
    }
    // Scaled in double so the largest sample lands on 2^30, never above it.
    const double gain = static_cast<double>(2 * HEADROOM) / static_cast<double>(peak);
    std::printf("Clipping: %g\n", static_cast<float>(gain));
    for (int32_t i = 0; i < n; i++) {
        out[i] = static_cast<int32_t>(std::clamp(static_cast<double>(mix[i]) * gain, -0x1p30, 0x1p30));
    }
}
