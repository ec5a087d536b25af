// Ear-less checks of a generated sound file: its length, level, spectrum and
// loop seam, measured on the decoded samples (what the game will play).
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct SoundReport {
    bool decoded = false;
    int channels = 0;
    int sampleRate = 0;
    int64_t frames = 0;
    int64_t loopStart = -1;   // from the "COMMENT=" comment; -1 when none
    double seconds = 0.0;
    double peakDb = -200.0;   // dBFS of the largest sample
    double rmsDb = -200.0;    // dBFS over the whole file
    double highShare = 0.0;   // share of the energy above 10 kHz
    // Spectral magnitude per pitch class (C = 0 ... B = 11) over 60 Hz to 5 kHz,
    // normalised to sum 1; magnitudes rather than powers, so the bass does not
    // outweigh the melody.
    std::array<double, 12> chroma{};
    // The key whose profile fits the chroma best, such as "G major".
    std::string key() const;
    // Loop seam, in full-scale units: the step from the last frame to the loop
    // start, the step into the loop start when the file is played through
    // (what the music itself does there), and how far the 64 frames before
    // the end differ from those before the loop start (the encoder's noise).
    double seamStep = 0.0;
    double naturalStep = 0.0;
    double seamMismatch = 0.0;
};

SoundReport analyseSoundFile(const std::string& path);

// One line: length, peak, loudness, high share, loop seam.
std::string describeReport(const std::string& name, uint64_t bytes, const SoundReport& report);
