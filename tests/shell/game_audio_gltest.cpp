// The game's sound end to end: the real game plays into SDL's disk audio
// driver while a player goes from the logo through the title menu into a new
// game (the intro room, which has no ambience) and on through the pause
// menu's "Restart run" into the world. The written samples must hold, in that
// order, the logo jingle, the title menu's music and the world's ambience,
// each recognised by matching the decoded sound file sample for sample, with
// silence in the intro room between them and never a clipped block.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "sound/stb_vorbis_api.h"
#include "support_code/running_game.h"
#include "support_code/test_paths.h"

namespace {

constexpr size_t RATE = 48000;
// The mixer's block: a sound starts at the beginning of a block.
constexpr size_t BLOCK_FRAMES = 2048;
constexpr size_t PROBE_FRAMES = RATE / 4;

// Stereo samples, full scale 1.
struct Samples {
    std::vector<double> left, right;
    size_t frames() const { return left.size(); }
};

Samples writtenSamples(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    Samples samples;
    int32_t frame[2] = {};
    while (file.read(reinterpret_cast<char*>(frame), sizeof frame)) {
        samples.left.push_back(frame[0] / 2147483648.0);
        samples.right.push_back(frame[1] / 2147483648.0);
    }
    return samples;
}

// A generated sound as the game decodes it; mono plays on both channels.
Samples decodedSound(const std::string& name) {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    const int frames =
        stb_vorbis_decode_filename(runtimePath("audio/" + name + ".ogg").c_str(), &channels, &rate, &pcm);
    Samples samples;
    for (int i = 0; i < frames; i++) {
        samples.left.push_back(pcm[i * channels] / 32768.0);
        samples.right.push_back(pcm[i * channels + channels - 1] / 32768.0);
    }
    std::free(pcm);
    return samples;
}

double rms(const Samples& samples, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; i++) {
        sum += samples.left[i] * samples.left[i] + samples.right[i] * samples.right[i];
    }
    return std::sqrt(sum / (2.0 * static_cast<double>(count)));
}

// The start, a whole number of blocks into the sound, of its loudest probe
// stretch starting between `earliest` and `latest` seconds.
size_t loudestProbe(const Samples& sound, double earliest, double latest) {
    size_t best = 0;
    double bestLevel = -1.0;
    for (size_t start = static_cast<size_t>(earliest * RATE) / BLOCK_FRAMES * BLOCK_FRAMES;
         start <= latest * RATE && start + PROBE_FRAMES <= sound.frames(); start += BLOCK_FRAMES) {
        const double level = rms(sound, start, PROBE_FRAMES);
        if (level > bestLevel) {
            best = start;
            bestLevel = level;
        }
    }
    return best;
}

// How alike the written probe stretch of a sound started at `start` is to the
// sound's own: 1 when it is the sound alone at any gain, near 0 when unrelated.
double likeness(const Samples& written, size_t start, const Samples& sound, size_t probe) {
    double both = 0.0, writtenPower = 0.0, soundPower = 0.0;
    for (size_t i = 0; i < PROBE_FRAMES; i++) {
        const double wl = written.left[start + probe + i], wr = written.right[start + probe + i];
        const double sl = sound.left[probe + i], sr = sound.right[probe + i];
        both += wl * sl + wr * sr;
        writtenPower += wl * wl + wr * wr;
        soundPower += sl * sl + sr * sr;
    }
    return writtenPower > 0.0 && soundPower > 0.0 ? both / std::sqrt(writtenPower * soundPower) : 0.0;
}

struct Found {
    size_t start = 0;  // frame of the written samples where the sound begins
    double likeness = 0.0;
};

// The block from `earliest` on where the sound, started there, best explains
// the written samples.
Found findSound(const Samples& written, size_t earliest, const Samples& sound, size_t probe) {
    Found found;
    for (size_t start = earliest; start + probe + PROBE_FRAMES <= written.frames(); start += BLOCK_FRAMES) {
        const double l = likeness(written, start, sound, probe);
        if (l > found.likeness) found = {start, l};
    }
    return found;
}

// Seconds of sound the game has written so far.
double writtenSeconds(const std::filesystem::path& path) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    return error ? 0.0 : static_cast<double>(bytes) / (RATE * 2 * sizeof(int32_t));
}

// Lets the game play on until it has written `seconds` more of sound (the
// audio thread keeps time however slowly the rest of the game runs).
void letPlay(const std::filesystem::path& path, double seconds) {
    const double until = writtenSeconds(path) + seconds;
    for (int waited = 0; waited < 60000 && writtenSeconds(path) < until; waited += 50) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

TEST(GameAudio, LogoJingleMenuMusicSilentIntroThenTheWorldAmbience) {
    const std::filesystem::path writtenPath =
        std::filesystem::temp_directory_path() / ("runeglade-audio-" + std::to_string(getpid()) + ".raw");
    RunningGame game({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + writtenPath.string()},
                     "{\"text effect\":\"i0\",\"post processing\":\"i0\",\"particles\":\"i0\",}");
    ASSERT_TRUE(game.waitForWindow());
    // The logo and its jingle last a second; the title menu's music then plays on.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    game.waitUntilStill();
    letPlay(writtenPath, 3.0);
    // "New game": the intro room, where no music plays.
    ASSERT_TRUE(game.pressAndSettle("Return"));
    letPlay(writtenPath, 2.0);
    // Pause, "Restart run": a new run in the world, under its ambience.
    game.pressInGame("Escape");
    game.waitUntilStill();
    ASSERT_EQ(game.pressEachAndSettle({"Down", "Return"}), "");
    letPlay(writtenPath, 3.5);
    game.requestClose();
    ASSERT_EQ(game.waitForExit(), 0) << game.output();
    const Samples written = writtenSamples(writtenPath);
    std::filesystem::remove(writtenPath);

    const std::string output = game.output();
    EXPECT_NE(output.find("Audio playback channels: 2\nAudio playback Frequency: 48000\n"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("Clipping: "), std::string::npos) << output;

    // Each sound is matched on its loudest quarter second within the given
    // stretch of the file: past the jingle's end for the menu music, within
    // what the test lets each play.
    struct Expected {
        const char* name;
        double probeFrom, probeTo;  // seconds into the sound
    };
    const Expected sounds[] = {{"logojingle", 0.0, 2.0}, {"menu", 1.0, 2.5}, {"ambience", 0.5, 2.5}};
    std::vector<Found> found;
    size_t earliest = 0;
    for (const Expected& expected : sounds) {
        SCOPED_TRACE(expected.name);
        const Samples sound = decodedSound(expected.name);
        ASSERT_GT(sound.frames(), expected.probeTo * RATE) << "the generated sound is missing or short";
        const size_t probe = loudestProbe(sound, expected.probeFrom, expected.probeTo);
        found.push_back(findSound(written, earliest, sound, probe));
        const Found& f = found.back();
        EXPECT_GT(f.likeness, 0.95) << "best at " << f.start / static_cast<double>(RATE) << " s";
        // Heard, not just present: a gain of effect or music volume, far above silence.
        EXPECT_GT(rms(written, f.start + probe, PROBE_FRAMES), 0.01);
        earliest = f.start + BLOCK_FRAMES;
    }
    ASSERT_EQ(found.size(), 3u);
    EXPECT_LT(found[0].start, 2 * RATE) << "the jingle starts with the logo";

    // Between the menu music and the ambience lies the intro room: a second of silence.
    size_t silentBlocks = 0, longestSilence = 0;
    for (size_t start = found[1].start; start + BLOCK_FRAMES <= found[2].start; start += BLOCK_FRAMES) {
        silentBlocks = rms(written, start, BLOCK_FRAMES) < 1e-6 ? silentBlocks + 1 : 0;
        longestSilence = std::max(longestSilence, silentBlocks);
    }
    EXPECT_GE(longestSilence * BLOCK_FRAMES, RATE) << "no silence in the intro room";
}
