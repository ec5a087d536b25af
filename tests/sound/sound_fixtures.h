// Small sounds for the mixer tests: decoded sounds built in memory, and Ogg
// files written into a test's working folder under "audio/".
#pragma once

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "ogg_encoder.h"
#include "sound/sound.h"
#include "support_code/temp_working_folder.h"

// A sound decoded whole from the given interleaved samples.
inline Sound memorySound(const std::vector<int16_t>& samples, uint8_t channels, int32_t loopStart = 0) {
    Sound sound;
    sound.channels = channels;
    sound.sampleRate = 48000;
    sound.endSample = static_cast<int32_t>(samples.size());
    sound.pcm = samples;
    sound.pcm.resize(samples.size() + Sound::PCM_PADDING, 0);
    sound.loopStart = loopStart;
    sound.path = "audio/memory.ogg";
    return sound;
}

// `frames` frames of a soft chord with a slow swell over quiet noise: rich
// enough that a few seconds make a file too large to decode whole.
inline PcmSound toneSound(size_t frames, int channels = 2) {
    PcmSound pcm;
    uint32_t noise = 12345;
    pcm.channels = channels;
    pcm.samples.resize(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; i++) {
        double t = static_cast<double>(i) / 48000.0;
        double v = 0.2 * std::sin(2 * M_PI * 220 * t) + 0.15 * std::sin(2 * M_PI * 331 * t) +
                   0.1 * std::sin(2 * M_PI * 1234 * t) * std::sin(2 * M_PI * 0.7 * t);
        noise = noise * 1664525u + 1013904223u;
        v += 0.05 * (static_cast<double>(noise) / 4294967296.0 - 0.5);
        for (int c = 0; c < channels; c++) pcm.samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
            static_cast<float>(c == 0 ? v : -v);
    }
    return pcm;
}

// Writes "audio/NAME.ogg" in the working folder; returns its size in bytes.
inline size_t writeOgg(const TempWorkingFolder& folder, const std::string& name, const PcmSound& pcm,
                       const std::vector<std::string>& comments = {}, size_t padTo = 0) {
    std::vector<uint8_t> bytes = encodeOggVorbis(pcm, 0.4f, comments);
    if (bytes.size() < padTo) bytes.resize(padTo, 0);
    folder.write("audio/" + name + ".ogg", std::string(bytes.begin(), bytes.end()));
    return bytes.size();
}
