// SoundCache: every sound by name, created on its first request from
// "audio/" + name + ".ogg" and kept for the whole run. Files below 65,536
// bytes are decoded whole (short, frequent effects never touch the disk);
// larger ones are streamed by the voices that play them. A "COMMENT=" Vorbis
// comment holding a JSON object with "loopback" gives the loop start in frames.
// Used by the update thread only; results are published under the mixer lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <string_view>

#include "sound/sound.h"
#include "support/page_map.h"

class SoundCache {
public:
    static constexpr uint64_t WHOLE_DECODE_LIMIT = 65536;  // smaller files are decoded whole

    explicit SoundCache(std::mutex& mixerLock) : mixerLock_(mixerLock) {}
    SoundCache(const SoundCache&) = delete;
    SoundCache& operator=(const SoundCache&) = delete;

    // The sound of that name, never null; a file that cannot be read gives a
    // sound whose `failed` flag is set (after a message). The whole decode of a
    // small file is tried again on every request until it succeeds.
    Sound* get(std::string_view name);

private:
    Sound load(std::string_view name) const;
    void decodeWhole(Sound& sound);

    std::mutex& mixerLock_;
    PageMap<Sound> sounds_;
};

// The loop start (frames) a Vorbis comment asks for, or -1 when it does not
// ask: it must begin with "COMMENT=" and hold a JSON object with "loopback".
// A value that is negative or does not fit in 32 bits counts as 0.
int32_t loopStartFromComment(std::string_view comment);
