// StreamDecoder: one voice's Vorbis decoder, reading its file a stretch at a
// time into interleaved 16-bit samples. It takes the decoder's frames of float
// samples as they come and converts them itself, several samples at a time,
// rounding and saturating exactly as the decoder's own 16-bit output does.
// Works inside a caller-supplied area and never allocates.
#pragma once

#include <cstdint>
#include <cstdio>

struct stb_vorbis;

class StreamDecoder {
public:
    StreamDecoder() = default;
    ~StreamDecoder() { close(); }
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;

    // Opens a decoder on `file`, which it owns from here on (also when it
    // fails), working inside `area`. On failure `error` holds the decoder's
    // error number.
    bool open(FILE* file, char* area, int areaBytes, int& error);
    void close();
    bool isOpen() const { return decoder_ != nullptr; }

    // The next read starts at source frame `frame` (sample-exact).
    void seek(int32_t frame);
    // Up to `frames` frames of `channels` interleaved samples into `out`;
    // fewer once the stream has ended. Returns the frames read.
    int32_t read(int channels, int16_t* out, int32_t frames);

private:
    stb_vorbis* decoder_ = nullptr;
    int fileChannels_ = 0;
    // The decoder's last frame, per channel, and the part of it not yet read.
    float** frame_ = nullptr;
    int32_t frameNext_ = 0;
    int32_t frameEnd_ = 0;
};
