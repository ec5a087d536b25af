// Ogg Vorbis encoding of synthesised sounds (libvorbisenc). The output is a
// pure function of the input: the stream serial number is fixed and nothing
// depends on the time, so rebuilding gives byte-identical files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PcmSound {
    int channels = 2;
    int sampleRate = 48000;
    std::vector<float> samples;  // interleaved, full scale at +-1

    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
};

// The encoded file; `comments` are whole Vorbis comment strings such as
// "COMMENT={\"loopback\": 1000}". Quality runs from -0.1 to 1.0.
std::vector<uint8_t> encodeOggVorbis(const PcmSound& sound, float quality, const std::vector<std::string>& comments);
