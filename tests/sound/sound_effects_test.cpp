// Starting effects: the free voices, the 50 ms repeat guard and the gains
// from the volume settings.
#include <gtest/gtest.h>

#include <cmath>

#include "persistence/settings.h"
#include "sound/audio_engine.h"
#include "sound/sound_effects.h"
#include "sound/volume.h"
#include "sound_fixtures.h"

namespace {

// Each call replaces any entry already held under this name: the silenced-effects test sets "sfx
// volume" twice and expects the second value to take effect. The value goes into both value fields
// of the Setting.
void setVolume(SettingsTable& settings, const char* name, int32_t value) {
    settings.insert(name, Setting{SETTING_VOLUME, value, value, 0});
}

class SoundEffectsTest : public testing::Test {
protected:
    // All three volumes start at 4, the top of the 0..4 range clamped in the last test, so every
    // gain is full unless a test lowers one.
    SoundEffectsTest() {
        setVolume(settings, "main volume", 4);
        setVolume(settings, "sfx volume", 4);
        setVolume(settings, "music volume", 4);
    }
    // Counts voices from MUSIC_VOICES up to VOICES that hold a sound; the first test shows that
    // effects start at voice 2 and that voices 0 and 1 stay empty.
    int busyEffectVoices() {
        int busy = 0;
        for (int i = AudioEngine::MUSIC_VOICES; i < AudioEngine::VOICES; i++) busy += engine.voices[i].sound != nullptr;
        return busy;
    }

    AudioEngine engine;
    SettingsTable settings;
    // Declared after engine and settings, so both exist before the references to them are handed
    // over.
    SoundEffects effects{engine, settings};
    // 100 samples of value 100 across 2 channels, so 50 frames; the guard tests all play this one
    // sound.
    Sound sound = memorySound(std::vector<int16_t>(100, 100), 2);
};

// Nineteen separate sounds at time 0, so the repeat guard never applies between them. The first 18
// take voices 2 to 19 in request order. The 19th finds no free effect voice and is dropped without
// touching a music voice.
TEST_F(SoundEffectsTest, NineteenAtOnceFillTheEighteenEffectVoicesAndDropTheLast) {
    std::vector<Sound> sounds(19, memorySound(std::vector<int16_t>(100, 100), 2));
    for (Sound& s : sounds) effects.play(&s, 1.0f, 1.0f, 0.0);
    for (int i = 0; i < 18; i++) EXPECT_EQ(engine.voices[2 + i].sound, &sounds[i]);
    EXPECT_EQ(engine.voices[0].sound, nullptr);
    EXPECT_EQ(engine.voices[1].sound, nullptr);
}

// 1049.9 is 49.9 ms after the first start and is refused. 1050.0 is exactly 50 ms later and is
// accepted, so a gap of exactly 50 ms is enough.
TEST_F(SoundEffectsTest, SameSoundStartsAtMostOncePer50Ms) {
    effects.play(&sound, 1.0f, 1.0f, 1000.0);
    effects.play(&sound, 1.0f, 1.0f, 1049.9);
    EXPECT_EQ(busyEffectVoices(), 1);
    effects.play(&sound, 1.0f, 1.0f, 1050.0);
    EXPECT_EQ(busyEffectVoices(), 2);
}

// A request made at sfx volume 0 must not record its time; if it did, the play at 1010, only 10 ms
// later, would be refused.
TEST_F(SoundEffectsTest, SilencedEffectsStartNothingAndRecordNothing) {
    setVolume(settings, "sfx volume", 0);
    effects.play(&sound, 1.0f, 1.0f, 1000.0);
    EXPECT_EQ(busyEffectVoices(), 0);
    setVolume(settings, "sfx volume", 4);
    effects.play(&sound, 1.0f, 1.0f, 1010.0);  // not held back by the silent request
    EXPECT_EQ(busyEffectVoices(), 1);
}

// Voice 2 is the first effect voice, so it is preloaded with a position, a looping flag and a
// pending target gain to show that play resets each one. The gain is 0.5 (request) × 0.5 (main at
// 1) × 1 (sfx at 4) = 0.25. The rate passes through unchanged.
TEST_F(SoundEffectsTest, VoiceIsFilledWithTheGainAndRate) {
    setVolume(settings, "main volume", 1);  // sqrt(1/4) = 0.5
    Voice& voice = engine.voices[2];
    voice.position = 99;
    voice.looping = 1;
    voice.targetGain = 0.3f;
    effects.play(&sound, 0.5f, 1.5f, 0.0);
    EXPECT_EQ(voice.sound, &sound);
    EXPECT_FLOAT_EQ(voice.gain, 0.25f);
    EXPECT_EQ(voice.targetGain, Voice::NO_RAMP);
    EXPECT_EQ(voice.rate, 1.5f);
    EXPECT_EQ(voice.position, 0);
    EXPECT_EQ(voice.looping, 0);
}

// Three requests, each refused: a sound flagged failed, a rate of zero and a null sound.
TEST_F(SoundEffectsTest, FailedSoundsAndZeroRateStartNothing) {
    Sound failed;
    failed.failed = 1;
    effects.play(&failed, 1.0f, 1.0f, 0.0);
    effects.play(&sound, 1.0f, 0.0f, 0.0);
    effects.play(nullptr, 1.0f, 1.0f, 0.0);
    EXPECT_EQ(busyEffectVoices(), 0);
}

// Voice 2 still holds a sound, but its stream failed, so play reuses it instead of moving on to
// voice 3.
TEST_F(SoundEffectsTest, VoiceWhoseStreamFailedCountsAsFree) {
    Sound other = memorySound(std::vector<int16_t>(100, 1), 2);
    engine.voices[2].sound = &other;
    engine.voices[2].streamFailed = 1;
    effects.play(&sound, 1.0f, 1.0f, 0.0);
    EXPECT_EQ(engine.voices[2].sound, &sound);
}

// Hand-edited settings files may hold any number: volumes stay within 0..4.
TEST_F(SoundEffectsTest, VolumeSettingsOutsideTheirRangeAreClamped) {
    // main -3 clamps to 0, giving 0; main 9 clamps to 4, giving 1; sfx 1000 clamps to 4, giving 1;
    // main 2 with sfx 2 gives sqrt(2/4)·sqrt(2/4) = 0.5. An unclamped -3 would put a negative
    // number under the root, hence the NaN check.
    struct Case {
        int32_t main, sfx;
        double effect;
    };
    for (Case c : {Case{-3, 4, 0.0}, Case{9, 4, 1.0}, Case{4, 1000, 1.0}, Case{2, 2, 0.5}}) {
        setVolume(settings, "main volume", c.main);
        setVolume(settings, "sfx volume", c.sfx);
        double gain = effectGain(settings);
        EXPECT_FALSE(std::isnan(gain));
        EXPECT_DOUBLE_EQ(gain, c.effect) << c.main << " " << c.sfx;
    }
    SettingsTable empty;
    EXPECT_EQ(musicGain(empty), 0.0);  // missing settings count as 0
    // After the loop, main is 2 and music is still 4 from the constructor: sqrt(2/4)·sqrt(4/4) =
    // sqrt(0.5), times the 0.15 scale expected for music.
    EXPECT_DOUBLE_EQ(musicGain(settings), std::sqrt(0.5) * 0.15);
}

}  // namespace
