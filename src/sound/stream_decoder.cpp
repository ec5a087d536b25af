#include "sound/stream_decoder.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "sound/stb_vorbis_api.h"

namespace {

// The decoder's float-to-16-bit rounding: adding this constant leaves the
// sample times 32768, rounded to the nearest whole number, in the low bits of
// the float, from which SCALED_BIAS is then taken away as an integer.
constexpr float ROUNDING_MAGIC = 1.5f * (1 << 8) + 0.5f / (1 << 15);
constexpr int32_t SCALED_BIAS = ((150 - 15) << 23) + (1 << 22);

int16_t toSample(float value) {
    const int32_t scaled = std::bit_cast<int32_t>(value + ROUNDING_MAGIC) - SCALED_BIAS;
    return static_cast<int16_t>(std::clamp(scaled, -32768, 32767));
}

#if defined(__SSE2__)
__m128i toScaled4(const float* values) {
    const __m128 biased = _mm_add_ps(_mm_loadu_ps(values), _mm_set1_ps(ROUNDING_MAGIC));
    return _mm_sub_epi32(_mm_castps_si128(biased), _mm_set1_epi32(SCALED_BIAS));
}
#endif

// `count` frames from place `first` of the file's per-channel float arrays, as
// interleaved 16-bit samples of `channels` channels (the saturating pack clamps
// as toSample does). Channels the file does not have are silent.
void interleave(float* const* channelSamples, int fileChannels, int32_t first, int32_t count, int channels,
                int16_t* out) {
    int32_t i = 0;
#if defined(__SSE2__)
    if (channels != fileChannels) {
        // Only a file changed on disk since it was first read: the plain loop below.
    } else if (channels == 2) {
        const float* left = channelSamples[0] + first;
        const float* right = channelSamples[1] + first;
        for (; i + 4 <= count; i += 4) {
            const __m128i l = toScaled4(left + i);
            const __m128i r = toScaled4(right + i);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i),
                             _mm_packs_epi32(_mm_unpacklo_epi32(l, r), _mm_unpackhi_epi32(l, r)));
        }
    } else if (channels == 1) {
        const float* mono = channelSamples[0] + first;
        for (; i + 8 <= count; i += 8) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             _mm_packs_epi32(toScaled4(mono + i), toScaled4(mono + i + 4)));
        }
    }
#endif
    for (; i < count; i++) {
        for (int c = 0; c < channels; c++) {
            out[i * channels + c] = c < fileChannels ? toSample(channelSamples[c][first + i]) : int16_t{0};
        }
    }
}

}  // namespace

bool StreamDecoder::open(FILE* file, char* area, int areaBytes, int& error) {
    close();
    stb_vorbis_alloc alloc{area, areaBytes};
    decoder_ = stb_vorbis_open_file(file, 1, &error, &alloc);
    if (!decoder_) return false;
    fileChannels_ = stb_vorbis_get_info(decoder_).channels;
    return true;
}

void StreamDecoder::close() {
    stb_vorbis_close(decoder_);
    decoder_ = nullptr;
    frame_ = nullptr;
    frameNext_ = frameEnd_ = 0;
}

void StreamDecoder::seek(int32_t frame) {
    frame_ = nullptr;
    frameNext_ = frameEnd_ = 0;
    const unsigned target = static_cast<unsigned>(std::max(frame, 0));
    // The decoder finds the frame holding the target; reading then skips to it.
    if (!stb_vorbis_seek_frame(decoder_, target)) return;
    const int frameStart = stb_vorbis_get_sample_offset(decoder_);
    const int length = stb_vorbis_get_frame_float(decoder_, nullptr, &frame_);
    if (length <= 0 || frameStart < 0) {
        frame_ = nullptr;
        return;
    }
    frameEnd_ = length;
    frameNext_ = std::min(static_cast<int32_t>(target - static_cast<unsigned>(frameStart)), frameEnd_);
}

int32_t StreamDecoder::read(int channels, int16_t* out, int32_t frames) {
    int32_t done = 0;
    while (done < frames) {
        const int32_t count = std::min(frameEnd_ - frameNext_, frames - done);
        if (count > 0) {
            interleave(frame_, fileChannels_, frameNext_, count, channels, out + done * channels);
            frameNext_ += count;
            done += count;
        }
        if (done == frames) break;
        const int length = stb_vorbis_get_frame_float(decoder_, nullptr, &frame_);
        frameNext_ = 0;
        frameEnd_ = std::max(length, 0);
        if (length <= 0) break;
    }
    return done;
}
