// The FIR upsamplers that keep slowed-down sounds clean: rates below 1 are
// first raised to 2x or 4x the source rate. Both read a source sequence framed
// by five frames of history and five frames of look-ahead (zeros where the
// sound has none) and write 16-bit samples scaled by the upsample gain.
#pragma once

#include <cstdint>

// Frames of history and of look-ahead around the requested source frames.
constexpr int UPSAMPLE_MARGIN_FRAMES = 5;

// `padded` holds `frames` interleaved 16-bit source frames (widened to 32
// bits) whose frame 5 is the first requested one, followed by at least five
// frames of zeros. Writes `factor` (2 or 4) output frames for each source
// frame from frame 5 to frames - 1, each sample times `gain` and clamped to
// 16 bits, at most `capacity` samples. Returns the number of samples written.
int32_t upsample(int factor, const int32_t* padded, int32_t frames, int channels, double gain, int16_t* out,
                 int32_t capacity);
