#include "sound/audio_engine.h"

#include <algorithm>
#include <cstdio>

AudioEngine audioEngine;

void AudioEngine::prepareBuffers(int32_t n) {
    if (blockSize_ == n) return;
    if (blockSize_ != 0) std::printf("Audio: Switched from %d samples to %d samples!\n", blockSize_, n);
    mix_.assign(static_cast<size_t>(n), 0);
    voiceBuffer_.assign(static_cast<size_t>(n), 0);
    fetcher_.resize(n, limits.maxRate);
    blockSize_ = n;
}

void AudioEngine::mixBlock(int32_t* out, int32_t n) {
    frameCounter.store((frameCounter.load(std::memory_order_relaxed) + n / 2) % FRAME_PERIOD,
                       std::memory_order_relaxed);
    prepareBuffers(n);
    std::fill(mix_.begin(), mix_.end(), 0);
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
    normalise(mix_.data(), out, n);
    fetcher_.endBlock();
}

void AudioEngine::mixVoice(int index, int32_t n) {
    Voice& voice = voices[index];
    int32_t count = renderVoice(voice, index, fetcher_, limits, voiceBuffer_.data(), n);
    const float gain = voice.gain;
    if (voice.targetGain == Voice::NO_RAMP) {
        for (int32_t i = 0; i < count; i++) {
            mix_[i] = static_cast<int64_t>(static_cast<float>(voiceBuffer_[i]) * gain + static_cast<float>(mix_[i]));
        }
    } else {
        // The ramp spans the whole block, also when the voice ends early.
        const float step = (voice.targetGain - gain) * (1.0f / static_cast<float>(n));
        for (int32_t i = 0; i < count; i++) {
            mix_[i] = static_cast<int64_t>((static_cast<float>(i) * step + gain) * static_cast<float>(voiceBuffer_[i]) +
                                           static_cast<float>(mix_[i]));
        }
    }
}

void AudioEngine::normalise(const int64_t* mix, int32_t* out, int32_t n) {
    int64_t peak = HEADROOM;
    for (int32_t i = 0; i < n; i++) {
        if (mix[i] > peak) {
            peak = mix[i];
        } else if (mix[i] < -peak) {
            peak = -mix[i];
        }
    }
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
