// The game's sound end to end: the real game plays into SDL's disk audio
// driver, and the written samples show the logo jingle (a mono effect on its
// own) and then the title menu's music (stereo), never silence in between
// the two for long and never a clipped block.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "support_code/running_game.h"

namespace {

constexpr int FRAMES_PER_WINDOW = 4800;  // 100 ms at 48 kHz

// Loudness and stereo spread of 100 ms stretches of signed 32-bit stereo.
struct Stretch {
    double rms = 0.0;         // of both channels, full scale 1
    double difference = 0.0;  // rms of left minus right
};

std::vector<Stretch> stretchesOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<int32_t> samples;
    int32_t sample = 0;
    while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    std::vector<Stretch> stretches;
    for (size_t start = 0; start + 2 * FRAMES_PER_WINDOW <= samples.size(); start += 2 * FRAMES_PER_WINDOW) {
        double sum = 0.0, difference = 0.0;
        for (size_t i = start; i < start + 2 * FRAMES_PER_WINDOW; i += 2) {
            double left = samples[i] / 2147483648.0, right = samples[i + 1] / 2147483648.0;
            sum += left * left + right * right;
            difference += (left - right) * (left - right);
        }
        stretches.push_back({std::sqrt(sum / (2 * FRAMES_PER_WINDOW)), std::sqrt(difference / FRAMES_PER_WINDOW)});
    }
    return stretches;
}

}  // namespace

TEST(GameAudio, LogoJingleThenTheMenuMusic) {
    const std::filesystem::path written =
        std::filesystem::temp_directory_path() / ("runeglade-audio-" + std::to_string(getpid()) + ".raw");
    RunningGame game({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + written.string()});
    ASSERT_TRUE(game.waitForWindow());
    // The logo lasts a second, then the title menu's music fades in.
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
    game.requestClose();
    ASSERT_EQ(game.waitForExit(), 0) << game.output();
    std::vector<Stretch> stretches = stretchesOf(written);
    std::filesystem::remove(written);

    const std::string output = game.output();
    EXPECT_NE(output.find("Audio playback channels: 2\nAudio playback Frequency: 48000\n"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("Clipping: "), std::string::npos) << output;

    // The jingle: the first sound, the same on both channels.
    size_t jingle = 0;
    while (jingle < stretches.size() && stretches[jingle].rms < 1e-4) jingle++;
    ASSERT_LT(jingle, stretches.size()) << "nothing but silence";
    EXPECT_LT(jingle, 20u) << "the jingle starts with the logo";
    EXPECT_LT(stretches[jingle].difference, 1e-6);

    // Then the music: stereo, heard for the rest of the run.
    size_t music = jingle;
    while (music < stretches.size() && stretches[music].difference < 1e-4) music++;
    ASSERT_LT(music + 5, stretches.size()) << "no music after the jingle";
    for (size_t i = music; i < stretches.size(); i++) EXPECT_GT(stretches[i].rms, 1e-4) << "silence at " << i;
}
