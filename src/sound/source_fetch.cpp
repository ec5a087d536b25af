/*
 * Supplies a voice's source samples for one stretch of a block. fetch rounds the end up to a whole
 * frame and reads either the sound's in-memory PCM or the voice's stream decoder. fetchUpsampled
 * wraps fetch with history and look-ahead margins and upsamples into the same decode buffer.
 * Stream state lives in the Voice (streamSound, streamNextFrame, streamFailed), and each voice's
 * last samples go into the tail cache, so a request starting slightly before the previous stop
 * avoids a seek. resize must run before any fetch.
 */
#include "sound/source_fetch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "sound/sound.h"
#include "sound/upsampling.h"
#include "sound/voice.h"

namespace {

// Readable samples kept behind the decode buffer's capacity, so a span that
// fills the buffer still has a frame after its last counted sample.
constexpr int32_t DECODE_SLACK = 8;

// For example, 7 samples with 2 channels becomes 8, and 6 stays 6.
int32_t roundUpToFrame(int32_t samples, int channels) {
    int32_t rest = samples % channels;
    return rest == 0 ? samples : samples + channels - rest;
}

}  // namespace

SourceFetcher::SourceFetcher() : decoderAreas_(new char[VOICES * DECODER_AREA_BYTES]) {}


void SourceFetcher::resize(int32_t n, double maxRate) {
    // For example, n = 512 at maxRate 1.5 gives lround 2, so the capacity is 1024.
    decodeCapacity_ = static_cast<int32_t>(std::lround(maxRate)) * n;
    decode_.assign(static_cast<size_t>(decodeCapacity_ + DECODE_SLACK), 0);
    work_.assign(static_cast<size_t>(4 * n + 392), 0);
}

SourceSpan SourceFetcher::fetch(Voice& voice, int voiceIndex, int32_t from, int32_t to) {
    Sound& sound = *voice.sound.load(std::memory_order_relaxed);
    to = roundUpToFrame(to, sound.channels);
    if (sound.decodedWhole()) return fetchMemory(sound, from, to);
    return fetchStream(voice, voiceIndex, from, to);
}

SourceSpan SourceFetcher::fetchMemory(const Sound& sound, int32_t from, int32_t to) {
    int32_t count = std::max(0, std::min(sound.endSample - from, to - from));
    const int16_t* start = sound.pcm.data() + std::min(from, sound.endSample);
    // When the sound ends inside the request, the samples are copied so a silent frame can follow
    // them; otherwise the PCM is returned in place.
    if (count < to - from && count + sound.channels <= decodeCapacity_) {
        std::copy_n(start, count, decode_.data());
        std::fill_n(decode_.data() + count, sound.channels, int16_t{0});
        return {decode_.data(), count};
    }
    // The padding behind pcm keeps the frame after the span readable.
    return {start, count};
}

SourceSpan SourceFetcher::silence(int32_t count) {
    count = std::min(count, decodeCapacity_);
    // The slack is zeroed too, so the frame after the span reads as silence.
    std::fill_n(decode_.data(), count + DECODE_SLACK, int16_t{0});
    return {decode_.data(), count};
}

bool SourceFetcher::openStream(Voice& voice, int voiceIndex, Sound& sound) {
    decoders_[voiceIndex].close();
    voice.streamFailed = 0;
    voice.streamSound = &sound;
    voice.streamNextFrame = -1;
    // endSample stays unknown (-1) until a read comes up short.
    sound.endSample = -1;
    int error = FILE_OPEN_ERROR;
    if (FILE* file = std::fopen(sound.path.c_str(), "rb")) {
        // The decoder owns the file from here on, also when it fails.
        decoders_[voiceIndex].open(file, decoderAreas_.get() + voiceIndex * DECODER_AREA_BYTES,
                                   static_cast<int>(DECODER_AREA_BYTES), error);
    }
    if (decoders_[voiceIndex].isOpen()) return true;
    std::printf("Error when decoding audio file %s, stbVorbis returned error code %d\n", sound.path.c_str(), error);
    voice.streamFailed = 1;
    return false;
}

SourceSpan SourceFetcher::fetchStream(Voice& voice, int voiceIndex, int32_t from, int32_t to) {
    Sound& sound = *voice.sound.load(std::memory_order_relaxed);
    const int channels = sound.channels;
    int32_t wanted = std::min(to - from, decodeCapacity_ - decodeCapacity_ % channels);
    wanted = std::max(wanted, 0);
    // A failed stream stays silent and is not reopened until the voice gets another sound.
    if (voice.streamSound == &sound && voice.streamFailed) return silence(wanted);
    if (voice.streamSound != &sound && !openStream(voice, voiceIndex, sound)) return silence(wanted);

    StreamDecoder& decoder = decoders_[voiceIndex];
    const int32_t frame = from / channels;
    int32_t reused = 0;
    // With 2 channels, if the last read stopped at frame 1000 and this one starts at 990, behind
    // is 20. Those 20 samples come from the tail, and the decoder continues at 1000 without a
    // seek.
    if (frame != voice.streamNextFrame) {
        int slot = tails_.slotOf(static_cast<uint32_t>(voiceIndex));
        int32_t behind = (voice.streamNextFrame - frame) * channels;
        if (slot >= 0 && behind >= 1 && behind <= static_cast<int32_t>(tails_.length[slot]) && behind <= wanted) {
            const auto& tail = tails_.samples[slot];
            std::copy(tail.end() - behind, tail.end(), decode_.data());
            reused = behind;
        } else {
            decoder.seek(frame);
        }
    }
    const int32_t frames = decoder.read(channels, decode_.data() + reused, (wanted - reused) / channels);
    int32_t obtained = reused + frames * channels;
    // A short read marks the stream's end for this sound.
    if (obtained < wanted) sound.endSample = from + obtained;
    rememberTail(voiceIndex, obtained);
    voice.streamNextFrame = frame + obtained / channels;
    // One frame of zeros follows the span, trimmed to fit the slack.
    std::fill_n(decode_.data() + obtained, std::min(channels, decodeCapacity_ + DECODE_SLACK - obtained), int16_t{0});
    return {decode_.data(), obtained};
}

void SourceFetcher::rememberTail(int voiceIndex, int32_t obtained) {
    int slot = tails_.claim(static_cast<uint32_t>(voiceIndex));
    if (slot < 0) return;
    // Only the last 32 samples are kept, aligned to the slot's end, where fetchStream reads them
    // back.
    int32_t kept = std::min(obtained, int32_t{StreamTailCache::SAMPLES});
    auto& tail = tails_.samples[slot];
    std::copy_n(decode_.data() + obtained - kept, kept, tail.end() - kept);
    tails_.owner[slot] = static_cast<uint32_t>(voiceIndex);
    tails_.length[slot] = static_cast<uint32_t>(kept);
    // Life 2 keeps the slot through two endBlock calls.
    tails_.life[slot] = 2;
}

SourceSpan SourceFetcher::fetchUpsampled(int factor, Voice& voice, int voiceIndex, int32_t from, int32_t to,
                                         double gain) {
    const int channels = voice.sound.load(std::memory_order_relaxed)->channels;
    const int32_t margin = UPSAMPLE_MARGIN_FRAMES * channels;
    const int32_t start = std::max(from - margin, 0);
    SourceSpan raw = fetch(voice, voiceIndex, start, to + margin);

    // History the sound does not have is zeros; so is everything after the
    // fetched samples.
    const int32_t missing = margin - (from - start);
    // With from = 3 and 2 channels, margin is 10 and start is 0, so missing is 7 leading zeros.
    // Length is capped so that the trailing margin still fits in work_.
    const int32_t length = std::min<int32_t>(missing + raw.count, static_cast<int32_t>(work_.size()) - margin);
    std::fill_n(work_.data(), missing, 0);
    std::copy_n(raw.samples, length - missing, work_.data() + missing);
    std::fill_n(work_.data() + length, margin, 0);

    int32_t written = upsample(factor, work_.data(), length / channels, channels, gain, decode_.data(), decodeCapacity_);
    std::fill_n(decode_.data() + written, std::min(factor * channels, decodeCapacity_ + DECODE_SLACK - written),
                int16_t{0});
    // Whole frames after `from` that the source delivered, in the new domain.
    int32_t delivered = std::max(0, raw.count - (from - start)) * factor;
    // Only source samples from `from` onward count, times factor, so the zero look-ahead past the
    // end is not reported as sound.
    return {decode_.data(), std::min(written, delivered)};
}
