// AudioEngine: the software mixer. It owns the twenty voices (0 and 1 music,
// 2 to 19 effects), the mixer lock that guards them, and the block buffers.
// mixBlock mixes one block of every voice, normalises it so it never clips and
// writes it out; the device callback calls it on SDL's audio thread, tests and
// benchmarks call it directly. Without a device nothing calls it: every sound
// call still works on the voice table, nothing is heard.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "sound/resampler.h"
#include "sound/source_fetch.h"
#include "sound/voice.h"

class AudioEngine {
public:
    static constexpr int VOICES = 20;
    static constexpr int MUSIC_VOICES = 2;  // voices 0 and 1
    static constexpr int32_t SAMPLE_RATE = 48000;
    static constexpr int32_t FRAME_PERIOD = 48000000;  // 1000 s of frames
    // A block whose peak stays within this is doubled; above it the block is
    // scaled to peak at twice this.
    static constexpr int64_t HEADROOM = int64_t{1} << 29;

    ResamplerLimits limits;
    // Output frames mixed so far, modulo FRAME_PERIOD.
    std::atomic<int32_t> frameCounter{0};
    std::array<Voice, VOICES> voices;
    // Guards the voice table: taken by the audio thread per block and per
    // voice, by the update thread to start an effect.
    std::mutex lock;

    AudioEngine() = default;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Mixes the next block of n samples (n/2 stereo frames) into `out`.
    // Allocates only when n differs from the previous block's.
    void mixBlock(int32_t* out, int32_t n);

    // Writes the mixed block to `out` without clipping: doubled when its peak
    // is within HEADROOM, otherwise scaled to peak at 2 * HEADROOM (with a
    // "Clipping: " message).
    static void normalise(const int64_t* mix, int32_t* out, int32_t n);

    // The n samples of the last block before normalisation (64-bit sums).
    const std::vector<int64_t>& lastMix() const { return mix_; }
    const SourceFetcher& fetcher() const { return fetcher_; }

private:
    void prepareBuffers(int32_t n);
    void mixVoice(int index, int32_t n);

    // The block's running sums: each voice adds in single precision and the
    // sum is truncated to a whole number after every voice, so holding it as a
    // float gives exactly the 64-bit sums, which mix_ receives at the end.
    std::vector<float> sums_;
    std::vector<int64_t> mix_;
    std::vector<int32_t> voiceBuffer_;
    ResamplePlans plans_{VOICES};
    int32_t blockSize_ = 0;
    SourceFetcher fetcher_;
};

// The game's one mixer; the device callback's user data.
extern AudioEngine audioEngine;
