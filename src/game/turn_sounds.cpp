/*
 * Picks one effect from the frame's sound flags in a fixed priority: switch, then orb pickup, then
 * spell advance (adding push and break sounds), then break, then push, and a footstep when nothing
 * else happened. The undo sound plays on top of any of them.
 */
#include "game/turn_sounds.h"

#include "game/game_manager.h"
#include "game/sound_requests.h"
#include "support/random.h"

namespace {

constexpr float TINY_PITCH = 1.5f;

// A rate from 0.8 to 1.2 from the game's random numbers.
float randomRate() { return static_cast<float>(0.8 + 0.4 * random01()); }

}  // namespace

void playTurnSounds(GameManager& game) {
    if (!game.sounds) return;
    SoundRequests& sounds = *game.sounds;
    const SoundFlags& flags = game.soundFlags;
    const float rate = randomRate();
    // A tiny player's push and footstep play 1.5 times higher, so rate 1.0 becomes pitch 1.5.
    const float pitch = game.player.tiny ? rate * TINY_PITCH : rate;
    if (flags.switched) {
        sounds.playEffect("switch", 0.4f, 1.0f);
    } else if (flags.collected) {
        sounds.playEffect("orbget", 0.7f, 1.0f);
    } else if (flags.spellAdvanced) {
        if (flags.pushed) {
            sounds.playEffect("push", 0.3f, pitch);
            sounds.playEffect("spell", 0.6f, rate);
        }
        if (flags.burnt || flags.broke) sounds.playEffect("bushbreak", 0.6f, 1.0f);
        // After a push, the spell sound plays twice: once at the shared rate and once at a fresh
        // random rate.
        sounds.playEffect("spell", 0.6f, randomRate());
    } else if (flags.broke) {
        sounds.playEffect("bushbreak", 0.8f, 1.0f);
    } else if (flags.pushed) {
        sounds.playEffect("push", 0.4f, pitch);
    } else {
        sounds.playEffect("footstep", 0.5f, pitch);
    }
    if (flags.undone) sounds.playEffect("undo", 0.8f, static_cast<float>(1.0 + 0.4 * random01()));
}
