// The music voices: a changed request is handed to the idle voice, the
// cross-fade moves towards it block by block and silences the old voice.
#include <gtest/gtest.h>

#include "persistence/settings.h"
#include "sound/audio_engine.h"
#include "sound/music.h"
#include "sound_fixtures.h"

namespace {

// Tests the two music voices: request and then update hand a changed track to the idle voice
// through its pending fields, the mixer takes that switch at its next block, and the fade moves
// one step per mixed block until the old voice is silenced. The fixture installs the music on a
// fresh engine with main and music volume at step 4 of 4. blocks() mixes 4096-sample blocks, which
// are 2048 stereo frames, so fade steps can be counted exactly.
class MusicTest : public testing::Test {
protected:
    MusicTest() {
        for (const char* name : {"main volume", "music volume"}) settings.insert(name, Setting{SETTING_VOLUME, 4, 4, 0});
        music.install();
    }
    void blocks(int count) {
        std::vector<int32_t> out(4096);
        for (int i = 0; i < count; i++) engine.mixBlock(out.data(), 4096);
    }

    AudioEngine engine;
    SettingsTable settings;
    Music music{engine};
    Sound first = memorySound(std::vector<int16_t>(48000, 1000), 2);
    Sound second = memorySound(std::vector<int16_t>(48000, 2000), 2);
};

TEST_F(MusicTest, CrossfadeReachesTheNewTrackAndSilencesTheOldVoice) {
    music.request(&first);
    music.update(settings);
    EXPECT_EQ(music.activeVoice(), 1);
    blocks(1);
    EXPECT_EQ(engine.voices[1].sound, &first);
    EXPECT_NEAR(music.fade(), 2048.0f / 48000.0f * 5.0f, 1e-6);  // a fifth of the way per block
    // After the first block the fade is about 0.213, so five blocks pass 1; the 40 more leave a
    // wide margin and expect it clamped at exactly 1.
    blocks(40);
    EXPECT_EQ(music.fade(), 1.0f);

    music.request(&second);
    music.update(settings);
    // Voice 1 is active, so the new track goes to voice 0.
    EXPECT_EQ(music.activeVoice(), 0);
    blocks(1);
    EXPECT_EQ(engine.voices[0].sound, &second);
    EXPECT_EQ(engine.voices[1].sound, &first);  // still fading out
    blocks(40);
    EXPECT_EQ(music.fade(), 0.0f);
    EXPECT_EQ(engine.voices[1].sound, nullptr);
    EXPECT_FLOAT_EQ(engine.voices[0].targetGain, music.volume());
    EXPECT_FLOAT_EQ(engine.voices[1].targetGain, 0.0f);
    // The position counts samples, so an even value lands on a whole stereo frame.
    EXPECT_EQ(engine.voices[0].position % 2, 0);
}

TEST_F(MusicTest, RequestingThePlayingTrackChangesNothing) {
    music.request(&first);
    music.update(settings);
    blocks(2);
    music.update(settings);
    EXPECT_EQ(music.activeVoice(), 1);
    // A repeat of the playing track sets no pending switch on the idle voice.
    EXPECT_FALSE(engine.voices[0].pendingSwitch);
}

TEST_F(MusicTest, AnotherRequestWaitsUntilThePendingSwitchIsTaken) {
    music.request(&first);
    music.update(settings);
    music.request(&second);
    music.update(settings);
    // Voice 1's switch is still pending, so the second request must wait.
    EXPECT_EQ(music.activeVoice(), 1);
    EXPECT_EQ(engine.voices[1].pendingSound, &first);
    blocks(1);
    music.update(settings);
    EXPECT_EQ(music.activeVoice(), 0);
    EXPECT_EQ(engine.voices[0].pendingSound, &second);
}

TEST_F(MusicTest, VolumeFollowsTheSettingsEachTick) {
    music.update(settings);
    // 0.15 is the volume given by step 4 of 4 for both main and music.
    EXPECT_FLOAT_EQ(music.volume(), 0.15f);
    // The test relies on insert replacing the earlier music volume setting.
    settings.insert("music volume", Setting{SETTING_VOLUME, 0, 4, 0});
    music.update(settings);
    EXPECT_EQ(music.volume(), 0.0f);
}

}  // namespace
