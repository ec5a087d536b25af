// The update thread and the audio thread meeting on the voice table: effects
// and music requests from one thread while another mixes blocks. Run under
// ThreadSanitizer (`make tsan`) this shows the shared values are guarded.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "persistence/settings.h"
#include "sound/audio_engine.h"
#include "sound/music.h"
#include "sound/sound_effects.h"
#include "sound_fixtures.h"

TEST(MixerThreads, EffectsAndMusicFromTheUpdateThreadWhileBlocksAreMixed) {
    AudioEngine engine;
    SettingsTable settings;
    for (const char* name : {"main volume", "sfx volume", "music volume"}) {
        settings.insert(name, Setting{SETTING_VOLUME, 4, 4, 0});
    }
    SoundEffects effects(engine, settings);
    Music music(engine);
    music.install();
    std::vector<Sound> sounds;
    for (int i = 0; i < 4; i++) sounds.push_back(memorySound(std::vector<int16_t>(3000 + 1000 * i, 300), 2));

    std::atomic<bool> done{false};
    std::thread update([&] {
        for (int tick = 0; tick < 400; tick++) {
            effects.play(&sounds[tick % 3], 0.5f, 0.5f + 0.25f * (tick % 4), tick * 17.0);
            if (tick % 50 == 0) music.request(&sounds[3 - (tick / 50) % 2]);
            music.update(settings);
            std::this_thread::yield();
        }
        done = true;
    });
    std::vector<int32_t> out(512);
    int mixed = 0;
    while (!done || mixed < 50) {
        engine.mixBlock(out.data(), 512);
        mixed++;
    }
    update.join();
    EXPECT_GE(mixed, 50);
}
