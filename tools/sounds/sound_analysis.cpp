/*
 * Decodes a written Ogg Vorbis file with stb_vorbis and measures it for the report. It computes
 * peak and RMS level over all samples, the share of spectral power above 10 kHz, and a 12-bin
 * pitch-class profile from overlapping FFT windows of the first channel. For a file carrying a
 * loop start comment, it also measures how smoothly the last frame leads into the loop start. The
 * file is opened once to read its comments and again to decode it to 16-bit samples.
 * SoundReport::key matches the profile against major and minor key profiles, and describeReport
 * formats one line of text.
 */
#include "sound_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {

constexpr size_t WINDOW = 32768;  // 1.5 Hz bins: a semitone apart even at 60 Hz

// This is an in-place radix-2 FFT, so the length must be a power of two (WINDOW is 2^15). The
// first loop reorders the elements by bit-reversed index. The second runs butterflies whose span
// doubles each round.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; i++) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < len / 2; k++) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Zero maps to −200 dB instead of minus infinity; for example, 0.5 gives about −6.02 dB.
double toDb(double level) { return level > 0.0 ? 20.0 * std::log10(level) : -200.0; }

// Only a COMMENT= entry containing "loopback" counts. The integer after the next colon is read
// with atoll, so COMMENT={"loopback": 1000} gives 1000. Without such an entry the result is -1.
int64_t loopStartOf(stb_vorbis* decoder) {
    stb_vorbis_comment comments = stb_vorbis_get_comment(decoder);
    for (int i = 0; i < comments.comment_list_length; i++) {
        std::string comment = comments.comment_list[i];
        size_t key = comment.find("\"loopback\"");
        if (comment.rfind("COMMENT=", 0) == 0 && key != std::string::npos) {
            return std::atoll(comment.c_str() + comment.find(':', key) + 1);
        }
    }
    return -1;
}

}  // namespace

SoundReport analyseSoundFile(const std::string& path) {
    SoundReport report;
    int error = 0;
    stb_vorbis* decoder = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
    // A file that cannot be opened returns the report as default-constructed.
    if (!decoder) return report;
    report.loopStart = loopStartOf(decoder);
    stb_vorbis_close(decoder);

    short* samples = nullptr;
    int frames = stb_vorbis_decode_filename(path.c_str(), &report.channels, &report.sampleRate, &samples);
    if (frames <= 0) return report;
    report.decoded = true;
    report.frames = frames;
    report.seconds = static_cast<double>(frames) / report.sampleRate;
    const int channels = report.channels;
    // Reads channel c of a frame from the interleaved 16-bit samples, scaled to about ±1.
    auto at = [&](int64_t frame, int c) { return samples[frame * channels + c] / 32768.0; };

    double peak = 0.0, energy = 0.0;
    for (int64_t i = 0; i < int64_t{frames} * channels; i++) {
        double v = samples[i] / 32768.0;
        peak = std::max(peak, std::fabs(v));
        energy += v * v;
    }
    report.peakDb = toDb(peak);
    report.rmsDb = toDb(std::sqrt(energy / (static_cast<double>(frames) * channels)));

    // Spectrum of the first channel, Hann windows overlapping by half.
    double total = 0.0, high = 0.0;
    std::vector<std::complex<double>> bins(WINDOW);
    // The hop is half a window. A file shorter than one window (about 0.68 s at 48 kHz) gets no
    // windows, which leaves highShare and every chroma bin at 0.
    for (int64_t start = 0; start + static_cast<int64_t>(WINDOW) <= frames; start += WINDOW / 2) {
        for (size_t i = 0; i < WINDOW; i++) {
            double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / WINDOW);
            bins[i] = at(start + static_cast<int64_t>(i), 0) * hann;
        }
        fft(bins);
        // The DC bin (k = 0) is skipped, and bins run up to just below the Nyquist frequency.
        for (size_t k = 1; k < WINDOW / 2; k++) {
            double power = std::norm(bins[k]);
            double hz = static_cast<double>(k) * report.sampleRate / WINDOW;
            total += power;
            if (hz > 10000.0) high += power;
            if (hz >= 60.0 && hz <= 5000.0) {
                // Each bin is rounded to the nearest MIDI note and taken mod 12, so 0 is C; 440 Hz
                // gives 69, which is pitch class 9 (A). Bins add their magnitude, not their power.
                int pitchClass = static_cast<int>(std::lround(12.0 * std::log2(hz / 440.0) + 69.0)) % 12;
                report.chroma[static_cast<size_t>(pitchClass)] += std::sqrt(power);
            }
        }
    }
    report.highShare = total > 0.0 ? high / total : 0.0;
    double chromaSum = 0.0;
    for (double c : report.chroma) chromaSum += c;
    for (double& c : report.chroma) c = chromaSum > 0.0 ? c / chromaSum : 0.0;

    // The loop start must exceed 64 so that 64 frames before it exist. seamStep is the jump from
    // the last frame back to the loop start, and naturalStep is the step into the loop start when
    // played straight through. seamMismatch compares the final 64 frames with the 64 frames before
    // the loop start.
    if (report.loopStart > 64 && report.loopStart < frames) {
        for (int c = 0; c < channels; c++) {
            report.seamStep = std::max(report.seamStep, std::fabs(at(report.loopStart, c) - at(frames - 1, c)));
            report.naturalStep =
                std::max(report.naturalStep, std::fabs(at(report.loopStart, c) - at(report.loopStart - 1, c)));
            for (int64_t k = 1; k <= 64; k++) {
                report.seamMismatch =
                    std::max(report.seamMismatch, std::fabs(at(frames - k, c) - at(report.loopStart - k, c)));
            }
        }
    }
    std::free(samples);
    return report;
}

// The rotated chroma is correlated with each profile, Pearson-style. The chroma mean is taken as
// 1/12 because the bins were normalised to sum to 1. The 1e-30 term keeps a flat chroma from
// dividing by zero. All 24 keys are tried; the strict > keeps the earliest key on a tie, and the
// −2 start ensures the first key is always taken.
std::string SoundReport::key() const {
    // Krumhansl and Kessler's key profiles: how well each pitch class fits a
    // major or a minor key, from its tonic upwards.
    static const double MAJOR[12] = {6.35, 2.23, 3.48, 2.33, 4.38, 4.09, 2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
    static const double MINOR[12] = {6.33, 2.68, 3.52, 5.38, 2.60, 3.53, 2.54, 4.75, 3.98, 2.69, 3.34, 3.17};
    static const char* const NAMES[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    auto correlation = [&](const double* profile, int tonic) {
        double meanChroma = 1.0 / 12.0, meanProfile = 0.0;
        for (int i = 0; i < 12; i++) meanProfile += profile[i] / 12.0;
        double product = 0.0, chromaSquares = 0.0, profileSquares = 0.0;
        for (int i = 0; i < 12; i++) {
            double c = chroma[static_cast<size_t>((tonic + i) % 12)] - meanChroma;
            double p = profile[i] - meanProfile;
            product += c * p;
            chromaSquares += c * c;
            profileSquares += p * p;
        }
        return product / std::sqrt(chromaSquares * profileSquares + 1e-30);
    };
    std::string best;
    double bestFit = -2.0;
    for (int tonic = 0; tonic < 12; tonic++) {
        for (bool major : {true, false}) {
            double fit = correlation(major ? MAJOR : MINOR, tonic);
            if (fit > bestFit) {
                bestFit = fit;
                best = std::string(NAMES[tonic]) + (major ? " major" : " minor");
            }
        }
    }
    return best;
}

// A missing file shows as 0 bytes. The key and loop figures are added only when a loop start was
// found. Each piece is formatted into a 256-byte buffer, and snprintf truncates anything longer.
std::string describeReport(const std::string& name, uint64_t bytes, const SoundReport& report) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "%-11s %7llu bytes  %d ch  %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  above 10 kHz %.1e", name.c_str(),
                  static_cast<unsigned long long>(bytes), report.channels, report.seconds, report.peakDb, report.rmsDb,
                  report.highShare);
    std::string text = line;
    if (report.loopStart >= 0) text += "  key " + report.key();
    if (report.loopStart >= 0) {
        std::snprintf(line, sizeof line, "  loop at %lld: seam step %.4f (played through %.4f), mismatch %.4f",
                      static_cast<long long>(report.loopStart), report.seamStep, report.naturalStep,
                      report.seamMismatch);
        text += line;
    }
    return text;
}
