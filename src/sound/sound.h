// Sound: one playable sound file, created on the first request of its name and
// kept for the rest of the run (voices hold pointers to it). Short files are
// decoded whole into `pcm`; longer ones are streamed by the voice playing them.
// After the sound is in the cache, its fields change only under the mixer lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Sound {
    // Samples of silence kept behind the decoded samples, so the resampler may
    // read one frame past the end without leaving the buffer.
    static constexpr size_t PCM_PADDING = 8;

    uint64_t fileSize = 0;  // 0 when unknown
    // Samples (frames times channels) when decoded whole or once a stream has
    // reached its end; -1 while unknown.
    int32_t endSample = -1;
    // Interleaved 16-bit samples when decoded whole (endSample of them, then
    // PCM_PADDING zeros); empty for streamed sounds.
    std::vector<int16_t> pcm;
    int32_t sampleRate = 0;  // as declared; everything plays at the device rate
    uint16_t format = 0x8020;
    uint8_t channels = 0;  // 1 or 2
    int32_t loopStart = 0;  // frames
    std::string path;       // "audio/" + name + ".ogg"
    // The file could not be opened or its Vorbis header could not be read.
    uint8_t failed = 0;

    bool decodedWhole() const { return !pcm.empty(); }
};
