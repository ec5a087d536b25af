// The generated sounds, checked by numbers on the decoded files the build
// wrote: sizes that decide whole decoding or streaming, lengths, levels that
// never clip, no energy worth speaking of above 10 kHz, a clear key for the
// music and loops without a step at the seam. A rebuild gives the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>

#include "sound_analysis.h"
#include "recipe.h"
#include "sound_files.h"
#include "support_code/test_paths.h"

namespace {

const char* const EFFECTS[] = {"footstep", "orbget", "push", "spell", "bushbreak", "switch", "undo", "logojingle"};

struct MusicCase {
    const char* name;
    const char* key;
    std::set<int> scale;  // pitch classes of the key
};
const MusicCase MUSIC[] = {{"menu", "G major", {7, 9, 11, 0, 2, 4, 6}},
                           {"ambience", "D major", {2, 4, 6, 7, 9, 11, 1}},
                           {"ambience2", "A minor", {9, 11, 0, 2, 4, 5, 7, 8}}};  // with the raised seventh

uint64_t fileBytes(const std::string& name) { return std::filesystem::file_size(runtimePath("audio/" + name + ".ogg")); }

void expectPleasantLevels(const std::string& name, const SoundReport& report) {
    ASSERT_TRUE(report.decoded) << name;
    EXPECT_EQ(report.sampleRate, 48000) << name;
    EXPECT_LT(report.peakDb, -1.0) << name;   // headroom, never clipping
    EXPECT_GT(report.peakDb, -8.0) << name;   // but not faint either
    EXPECT_GT(report.rmsDb, -26.0) << name;
    EXPECT_LT(report.highShare, 1e-5) << name;  // nothing harsh above 10 kHz
}

TEST(GeneratedSounds, EffectsAreShortSmallAndSoft) {
    for (const char* name : EFFECTS) {
        SoundReport report = analyseSoundFile(runtimePath(std::string("audio/") + name + ".ogg"));
        expectPleasantLevels(name, report);
        EXPECT_LT(fileBytes(name), 65536u) << name;  // decoded whole at load time
        EXPECT_LE(report.seconds, 2.5) << name;
        EXPECT_EQ(report.loopStart, -1) << name;
    }
}

TEST(GeneratedSounds, MusicLoopsSeamlesslyInAClearKey) {
    for (const MusicCase& music : MUSIC) {
        SoundReport report = analyseSoundFile(runtimePath(std::string("audio/") + music.name + ".ogg"));
        expectPleasantLevels(music.name, report);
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
    for (const char* name : EFFECTS) {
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
