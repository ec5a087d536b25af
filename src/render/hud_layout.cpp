/*
 * Pure functions behind the HUD: they turn game state, settings and frame times into sizes, eased
 * values, icon looks, strings and bar matrices, and draw nothing. Each easing function takes the
 * previous value and returns the next, so the caller stores the result and passes it back next
 * frame.
 */
#include "render/hud_layout.h"

#include <algorithm>
#include <cmath>

#include "game/action_bindings.h"
#include "game/game_input.h"
#include "game/game_manager.h"
#include "game/level.h"
#include "game/spells.h"

HudMetrics hudMetrics(bool bigText) { return bigText ? HudMetrics{30.0f, 4.0f} : HudMetrics{20.0f, 12.0f}; }

float easeStarPulse(float pulse, float frameDelta) {
    // Example: pulse 1.5 and a 16.7 ms frame give e ≈ 0.920 and a result of about 1.46.
    const float e = std::exp(-frameDelta / 200.0f);
    return e * pulse + (1.0f - e);
}

float easeHudFill(float fill, const SpellRecord& spell, float frameFraction) {
    const size_t length = spell.sequence.size();
    // A progress beyond the sequence (a damaged restore) counts as complete.
    const float share =
        length == 0 ? 0.0f : static_cast<float>(std::min<size_t>(spell.progress, length)) / static_cast<float>(length);
    // Example: fill 0, half the sequence entered and a fraction of 1 give e ≈ 0.607 and about
    // 0.197.
    const float e = std::exp(-frameFraction * 0.5f);
    return (1.0f - e) * share + e * fill;
}

float slideHint(float slide, bool hintShown, float frameDelta) {
    const float e = std::exp(-frameDelta / 100.0f);
    // The targets lie beyond the ends so the bar arrives in finite time.
    slide = hintShown ? e * slide - (1.0f - e) * 1.2f : e * slide + (1.0f - e) * 0.2f;
    return std::clamp(slide, -1.0f, 0.0f);
}

SequenceIcon sequenceIcon(const SpellRecord& spell, size_t index, bool worldFlipped, double clockNow) {
    constexpr float HALF_TURN = 3.1415927f;
    SequenceIcon icon{nullptr, 0.0f, index < spell.shownProgress, 0.0f};
    if (index + 1 == spell.shownProgress) {
        // f falls from 200 to 0 over the 200 ms after the last input, so the lift falls
        // quadratically from 0.2 icon heights to 0, e.g. 0.05 after 100 ms.
        const double f = std::max(0.0, spell.lastInputTime - clockNow + 200.0);
        icon.lift = static_cast<float>((f * 0.005) * (f * 0.005) * 0.2);
    }
    const char* arrow = "symbol/arrow";
    switch (spell.sequence[index]) {
    // With worldFlipped, up and down swap their half turns; left and right keep theirs.
    case CODE_UP: icon.symbol = arrow, icon.angle = worldFlipped ? HALF_TURN : 0.0f; break;
    case CODE_RIGHT: icon.symbol = arrow, icon.angle = 1.5707964f; break;
    case CODE_DOWN: icon.symbol = arrow, icon.angle = worldFlipped ? 0.0f : HALF_TURN; break;
    case CODE_LEFT: icon.symbol = arrow, icon.angle = 4.712389f; break;
    case CODE_ANY: icon.symbol = "symbol/any"; break;
    default: break;
    }
    return icon;
}

std::string starCounterText(int starsRemaining) { return "Remaining stars: " + std::to_string(starsRemaining); }

std::string hintText(GameManager& game, const SettingsTable& settings, const InputState& input) {
    Player& player = game.player;
    // The label is the first object's underfoot, usable or not.
    GameObject* first = nullptr;
    // Scans the player's footprint column by column and stops at the first object found.
    for (int i = 0; i < player.width() && !first; ++i)
        for (int j = 0; j < player.height() && !first; ++j) first = game.objectAt(player.x + i, player.y + j);
    if (first) {
        const std::string label = first->actionLabel();
        if (!label.empty())
            return player.actionObject() ? "Press " + bindingText(settings, "action", input) + " to " + label : label;
    }
    using enum GAME_MANAGER_INPUT;
    for (GAME_MANAGER_INPUT direction : {UP, RIGHT, DOWN, LEFT}) {
        // Any open direction leaves the bar empty; only a player who cannot move in any direction
        // gets the undo hint.
        if (player.checkMove(direction) != Player::NONE) return "";
    }
    return "Press " + bindingText(settings, "undo", input) + " to undo";
}

bool hintAtTop(const GameManager& game) {
    return static_cast<float>(game.player.y) > 0.9f * static_cast<float>(game.level.H);
}

HintBar hintBar(float slide, bool atTop, float gradientHeight, bool bigText) {
    const float pad = bigText ? 0.0f : 8.0f;
    HintBar bar = atTop ? HintBar{-gradientHeight * HUD_PIXEL, (gradientHeight - pad) * HUD_PIXEL}
                        : HintBar{gradientHeight * HUD_PIXEL, (540.0f - gradientHeight + pad) * HUD_PIXEL};
    // Example at the bottom with a 40-pixel gradient and pad 8: slide -1 puts the bar at 508 to
    // 548 pixels, slide 0 at 548 to 588, below the board.
    bar.m12 += (slide + 1.0f) * bar.m11;
    return bar;
}

HintTextPlace hintTextPlace(double width, float textSize, float slide, bool atTop, float gradientHeight) {
    float size = textSize;
    if (width > HINT_MAX_WIDTH) {
        // Example: width 795 at T 20 gives size about 13.3 and width 530, so x is 5 pixels.
        size = static_cast<float>(textSize * HINT_MAX_WIDTH / width);
        width = HINT_MAX_WIDTH;
    }
    const float ride = (slide + 1.0f) * gradientHeight * HUD_PIXEL;
    const float y = atTop ? -ride : (540.0f - size) * HUD_PIXEL + ride;
    return {size * HUD_PIXEL, static_cast<float>((540.0 - width) * 0.5) * HUD_PIXEL, y};
}
