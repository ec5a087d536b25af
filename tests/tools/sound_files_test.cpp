// The generated sounds, checked by numbers on the decoded files the build
// wrote: sizes that decide whole decoding or streaming, lengths, levels that
// never clip, no energy worth speaking of above 10 kHz, a clear key for the
// music and loops without a step at the seam. A rebuild gives the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>

#include "persistence/settings.h"
#include "sound/audio_engine.h"
#include "sound/volume.h"
#include "sound_analysis.h"
#include "recipe.h"
#include "sound_files.h"
#include "support_code/test_paths.h"

namespace {

// Each effect with the largest volume the game plays it at (a menu click,
// the turn sounds, the logo).
struct EffectCase {
    const char* name;
    double loudestVolume;
};
const EffectCase EFFECTS[] = {{"footstep", 1.0}, {"orbget", 0.7}, {"push", 0.4},  {"spell", 0.6},
                              {"bushbreak", 0.8}, {"switch", 0.4}, {"undo", 0.8}, {"logojingle", 0.18}};

struct MusicCase {
    const char* name;
    const char* key;
    std::set<int> scale;  // pitch classes of the key
};
const MusicCase MUSIC[] = {{"menu", "G major", {7, 9, 11, 0, 2, 4, 6}},
                           {"ambience", "D major", {2, 4, 6, 7, 9, 11, 1}},
                           {"ambience2", "A minor", {9, 11, 0, 2, 4, 5, 7, 8}}};  // with the raised seventh

uint64_t fileBytes(const std::string& name) { return std::filesystem::file_size(runtimePath("audio/" + name + ".ogg")); }

double amplitude(double db) { return std::pow(10.0, db / 20.0); }

void expectDecodedAndSoft(const std::string& name, const SoundReport& report) {
    ASSERT_TRUE(report.decoded) << name;
    EXPECT_EQ(report.sampleRate, 48000) << name;
    EXPECT_LT(report.peakDb, -1.0) << name;                  // headroom, never clipping
    EXPECT_GT(report.rmsDb - report.peakDb, -23.0) << name;  // a body, not a lone click
    EXPECT_LT(report.highShare, 1e-5) << name;               // nothing harsh above 10 kHz
}

// The loudest music in the mix: every track's peak at full volume.
double loudestMusicInTheMix() {
    SettingsTable fullVolume;
    for (const char* volume : {"main volume", "music volume"}) {
        fullVolume.insert(volume, Setting{SETTING_VOLUME, 4, 4, 0});
    }
    double peak = 0.0;
    for (const MusicCase& music : MUSIC) {
        const SoundReport report = analyseSoundFile(runtimePath(std::string("audio/") + music.name + ".ogg"));
        peak = std::max(peak, amplitude(report.peakDb));
    }
    return peak * musicGain(fullVolume);
}

TEST(GeneratedSounds, EffectsAreShortSmallAndSoft) {
    // The mixer passes a block on as it is while it peaks within its headroom
    // (a share of full scale); a louder block is scaled down ("Clipping: ").
    const double headroom = static_cast<double>(AudioEngine::HEADROOM) / 2147483648.0;
    const double music = loudestMusicInTheMix();
    for (const EffectCase& effect : EFFECTS) {
        SoundReport report = analyseSoundFile(runtimePath(std::string("audio/") + effect.name + ".ogg"));
        expectDecodedAndSoft(effect.name, report);
        // At its loudest the effect fits into the headroom over music at full
        // volume, and stands out from that music.
        const double inTheMix = amplitude(report.peakDb) * effect.loudestVolume;
        EXPECT_LT(inTheMix + music, headroom) << effect.name;
        EXPECT_GT(inTheMix, music / 2) << effect.name;
        EXPECT_LT(fileBytes(effect.name), 65536u) << effect.name;  // decoded whole at load time
        EXPECT_LE(report.seconds, 2.5) << effect.name;
        EXPECT_EQ(report.loopStart, -1) << effect.name;
    }
}

TEST(GeneratedSounds, MusicLoopsSeamlesslyInAClearKey) {
    for (const MusicCase& music : MUSIC) {
        SoundReport report = analyseSoundFile(runtimePath(std::string("audio/") + music.name + ".ogg"));
        expectDecodedAndSoft(music.name, report);
        EXPECT_GT(report.peakDb, -8.0) << music.name;  // the music volume settings scale it down
        EXPECT_GT(report.rmsDb, -26.0) << music.name;
        EXPECT_GT(fileBytes(music.name), 65536u) << music.name;  // streamed
        EXPECT_GE(report.seconds, 30.0) << music.name;
        EXPECT_EQ(report.channels, 2) << music.name;

        // The loop start lies inside the file; jumping back to it from the last
        // frame steps no further than playing into it does, give or take the
        // encoder's noise (about -40 dBFS), and the music before the seam is
        // the same both ways.
        ASSERT_GT(report.loopStart, 0) << music.name;
        EXPECT_LT(report.loopStart, report.frames) << music.name;
        EXPECT_LT(report.seamStep, report.naturalStep + 0.02) << music.name;
        EXPECT_LT(report.seamMismatch, 0.02) << music.name;

        // The notes heard fit the intended key best, and hardly any lie outside it.
        EXPECT_EQ(report.key(), music.key) << music.name;
        double inKey = 0.0;
        for (int pitchClass : music.scale) inKey += report.chroma[static_cast<size_t>(pitchClass)];
        EXPECT_GT(inKey, 0.85) << music.name;
    }
}

TEST(GeneratedSounds, RebuildingGivesTheSameBytes) {
    for (const EffectCase& effect : EFFECTS) {
        const std::string name = effect.name;
        std::stringstream recipe;
        recipe << std::ifstream(sourcePath(std::string("assets/sounds/") + name + ".txt")).rdbuf();
        SoundFile rebuilt;
        std::string error;
        ASSERT_TRUE(buildSoundFile(name, recipe.str(), rebuilt, error)) << error;
        std::ifstream built(runtimePath(std::string("audio/") + name + ".ogg"), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(built)), std::istreambuf_iterator<char>());
        EXPECT_EQ(rebuilt.bytes, bytes) << name;
    }
}

TEST(SoundRecipes, MistakesAreReportedWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"kind effect\nlength 1\ninstrument a sine\nnotes a H4:1\n", "line 4: bad note name H4"},
        {"kind music\nchords C Xm\n", "line 2: bad chord Xm"},
        {"kind effect\nlength 1\nnotes b C4:1\n", "no instrument named b"},
        {"kind music\ntempo 80\n", "music needs chords"},
        {"kind effect\nwobble 3\n", "line 2: unknown keyword wobble"},
    };
    for (const Case& c : cases) {
        Recipe recipe;
        std::string error;
        EXPECT_FALSE(parseRecipe(c.text, recipe, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
