// SourceFetcher: hands the resampler a voice's source samples for one stretch
// of a block, from a sound decoded in memory or from the voice's own stream
// decoder, optionally through the 2x or 4x upsampler. It owns the block's
// decode and work buffers, one stream decoder per voice (each working inside
// its own pre-allocated area, so decoding never allocates) and the
// StreamTailCache. Used on the audio thread only, with the mixer lock held.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/stream_decoder.h"
#include "sound/stream_tail_cache.h"

struct Sound;
struct Voice;

// Samples of the path's own domain; samples[0] corresponds to the position
// asked for. At least one frame of readable samples follows the last counted one.
struct SourceSpan {
    const int16_t* samples = nullptr;
    int32_t count = 0;
};

class SourceFetcher {
public:
    static constexpr int VOICES = 20;
    static constexpr size_t DECODER_AREA_BYTES = 262144;
    // Error number reported when the file itself cannot be opened.
    static constexpr int FILE_OPEN_ERROR = 6;

    SourceFetcher();
    SourceFetcher(const SourceFetcher&) = delete;
    SourceFetcher& operator=(const SourceFetcher&) = delete;

    // Sizes the decode and work buffers for blocks of n samples at rates up to maxRate.
    void resize(int32_t n, double maxRate);

    // Samples [from, to) of the voice's sound (to rounded up to a whole frame),
    // at most as many as the decode buffer holds. Fewer when the sound ends;
    // a stream reaching its end sets the sound's endSample.
    SourceSpan fetch(Voice& voice, int voiceIndex, int32_t from, int32_t to);
    // The same stretch raised to `factor` (2 or 4) times the source rate, each
    // sample scaled by `gain`; count is in upsampled samples.
    SourceSpan fetchUpsampled(int factor, Voice& voice, int voiceIndex, int32_t from, int32_t to, double gain);

    // End of a mixed block: tail cache slots age.
    void endBlock() { tails_.age(); }

    const StreamTailCache& tails() const { return tails_; }

private:
    SourceSpan fetchMemory(const Sound& sound, int32_t from, int32_t to);
    SourceSpan fetchStream(Voice& voice, int voiceIndex, int32_t from, int32_t to);
    bool openStream(Voice& voice, int voiceIndex, Sound& sound);
    SourceSpan silence(int32_t count);
    void rememberTail(int voiceIndex, int32_t obtained);

    std::vector<int16_t> decode_;  // capacity plus a few samples of slack
    int32_t decodeCapacity_ = 0;
    std::vector<int32_t> work_;
    // The areas outlive the decoders working inside them (members are
    // destroyed last to first).
    std::unique_ptr<char[]> decoderAreas_;
    std::array<StreamDecoder, VOICES> decoders_;
    StreamTailCache tails_;
};
