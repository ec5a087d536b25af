/*
 * Loads sounds by name for the cache. On the first request for a name, get creates the Sound from
 * the Ogg Vorbis header: channels, rate, and a loop start taken from a "COMMENT=" tag whose flat
 * JSON holds a "loopback" value. Files smaller than WHOLE_DECODE_LIMIT are then decoded whole into
 * padded pcm. A failed open or header leaves a Sound marked failed, and that Sound stays cached.
 * Whole decoding reads the file again and decodes outside the mixer lock, then swaps the result in
 * under the lock, because a voice may already be streaming the sound.
 */
#include "sound/sound_cache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sound/stb_vorbis_api.h"
#include "support/flat_json.h"

namespace {

constexpr std::string_view COMMENT_PREFIX = "COMMENT=";

// Decimal reading as strtol does it: leading white space and a sign, then
// digits up to the first non-digit; no digits reads as 0.
int64_t readDecimal(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) i++;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++) {
        value = value * 10 + (text[i] - '0');
        // Stops before int64 overflow: any magnitude past INT32_MAX gives -1 regardless of sign,
        // so "-3000000000" reads as -1.
        if (value > INT32_MAX) return -1;  // out of range either way
    }
    return negative ? -value : value;
}

}  // namespace

int32_t loopStartFromComment(std::string_view comment) {
    // -1 means no loop start here, so the caller keeps the one it has.
    if (comment.substr(0, COMMENT_PREFIX.size()) != COMMENT_PREFIX) return -1;
    FlatJson pairs = readFlatJson(comment.substr(COMMENT_PREFIX.size()));
    auto found = pairs.find("loopback");
    if (found == pairs.end()) return -1;
    int64_t frames = readDecimal(found->second);
    // Negative or out-of-range values still count as found and become 0; loopback=-5 gives 0.
    return frames < 0 ? 0 : static_cast<int32_t>(frames);
}

Sound SoundCache::load(std::string_view name) const {
    Sound sound;
    sound.path = "audio/" + std::string(name) + ".ogg";
    FILE* file = std::fopen(sound.path.c_str(), "rb");
    if (!file) {
        std::printf("Error when loading audio file %s, couldn't open file.\n\n", sound.path.c_str());
        sound.failed = 1;
        return sound;
    }
    std::fseek(file, 0, SEEK_END);
    long size = std::ftell(file);
    // An empty file or a failed ftell (-1) leaves fileSize at 0.
    sound.fileSize = size > 0 ? static_cast<uint64_t>(size) : 0;
    std::fseek(file, 0, SEEK_SET);
    int error = 0;
    stb_vorbis* decoder = stb_vorbis_open_file(file, 0, &error, nullptr);
    if (!decoder) {
        std::printf("Error when loading audio file %s, stbVorbis returned error code %d\n", sound.path.c_str(), error);
        sound.failed = 1;
    } else {
        stb_vorbis_info info = stb_vorbis_get_info(decoder);
        sound.sampleRate = static_cast<int32_t>(info.sample_rate);
        sound.channels = static_cast<uint8_t>(info.channels);
        stb_vorbis_comment comments = stb_vorbis_get_comment(decoder);
        for (int i = 0; i < comments.comment_list_length; i++) {
            int32_t loopStart = loopStartFromComment(comments.comment_list[i]);
            // Tags are read in order, so the last one with a loopback wins.
            if (loopStart >= 0) sound.loopStart = loopStart;
        }
        stb_vorbis_close(decoder);
    }
    std::fclose(file);
    return sound;
}

void SoundCache::decodeWhole(Sound& sound) {
    FILE* file = std::fopen(sound.path.c_str(), "rb");
    std::vector<unsigned char> bytes(sound.fileSize);
    bool read = file && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file) std::fclose(file);
    if (!read) {
        std::printf("Error when decoding entire audio file %s, error while doing fread\n", sound.path.c_str());
        return;
    }
    int channels = 0;
    int sampleRate = 0;
    short* decoded = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &sampleRate,
                                          &decoded);
    // Only mono and stereo are taken; anything else leaves pcm empty.
    if (frames < 0 || channels < 1 || channels > 2) {
        std::printf("Error when decoding entire audio file %s, stbVorbis returned%d\n", sound.path.c_str(), frames);
        std::free(decoded);
        return;
    }
    const size_t samples = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    std::vector<int16_t> pcm(samples + Sound::PCM_PADDING, 0);
    std::copy_n(decoded, samples, pcm.data());
    std::free(decoded);

    // A voice may be streaming this sound right now.
    std::lock_guard<std::mutex> guard(mixerLock_);
    sound.channels = static_cast<uint8_t>(channels);
    sound.sampleRate = sampleRate;
    sound.pcm = std::move(pcm);
    sound.endSample = static_cast<int32_t>(samples);
    // A loop start at or past the decoded length would loop over nothing: loopStart 50000 on a
    // 44100-frame file becomes 0.
    if (sound.loopStart >= frames) sound.loopStart = 0;
}

Sound* SoundCache::get(std::string_view name) {
    Sound* sound = sounds_.lookup(name);
    if (!sound) sound = sounds_.insert(name, load(name));
    // This check runs on every get, so a sound whose whole decode failed is tried again on its
    // next request; sounds at or over the limit stay streamed.
    if (!sound->failed && !sound->decodedWhole() && sound->fileSize < WHOLE_DECODE_LIMIT) decodeWhole(*sound);
    return sound;
}
