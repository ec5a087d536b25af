// The HUD's arithmetic, kept apart from its drawing so it runs without a
// display: text size and margin, the spell rows, the look of each sequence
// icon, the star counter's pulse, the hint text and the hint bar's slide and
// placement. Sizes are virtual pixels (540 to a world unit) unless said
// otherwise; the easing steps take the frame time they are given, never a clock.
#pragma once

#include <cstddef>
#include <string>

class GameManager;
class SettingsTable;
struct InputState;
struct SpellRecord;

constexpr float HUD_PIXEL = 1.0f / 540.0f;      // one virtual pixel in world units
constexpr float SPELL_ROW_PIXELS = 40.0f;        // rows of the spell list are this far apart
constexpr float SPELL_NAME_TOP = 30.0f;          // top of the first spell name
constexpr float SPELL_SEQUENCE_TOP = 35.0f;      // top of the first row of icons
constexpr float SEQUENCE_ICON_PIXELS = 20.0f;    // one direction icon
constexpr size_t LONG_SEQUENCE = 15;             // longer sequences start one icon further left
constexpr float STAR_COUNTER_TOP = 500.0f;
constexpr float HINT_MAX_WIDTH = 530.0f;         // wider hints are scaled down to this

// Text size T and panel margin M: 20 and 12, or 30 and 4 with "big text".
struct HudMetrics {
    float textSize;
    float margin;
};
HudMetrics hudMetrics(bool bigText);

// The star counter's scale one frame later: eases back to 1 with a 200 ms
// time constant.
float easeStarPulse(float pulse, float frameDelta);
// A spell name's wave height one frame later: eases towards the share of the
// sequence entered, by e^(-0.5) per 60 Hz step.
float easeHudFill(float fill, const SpellRecord& spell, float frameFraction);
// The hint bar's position one frame later, in [-1, 0] (-1 fully shown, 0
// hidden): it heads past -1 while there is a hint and past 0 otherwise, with
// a 100 ms time constant, and is clamped.
float slideHint(float slide, bool hintShown, float frameDelta);

// How the icon of code `index` of a spell's sequence is drawn.
struct SequenceIcon {
    const char* symbol;  // texture name, or null for a code that draws nothing
    float angle;         // turn about the icon's centre, radians
    bool entered;        // entered by the end of the previous turn: bright, else grey
    float lift;          // upwards, in icon heights: the last entered code jumps
};
SequenceIcon sequenceIcon(const SpellRecord& spell, size_t index, bool worldFlipped, double clockNow);

std::string starCounterText(int starsRemaining);

// What the hint bar says for where the player stands: the action label of the
// object under it (with the action key when the object can be used), or how to
// undo when no direction is open, or nothing. Bindings show as the input in
// use would press them.
std::string hintText(GameManager& game, const SettingsTable& settings, const InputState& input);
// The hint bar hangs from the top of the board when the player is in the
// bottom tenth of the board.
bool hintAtTop(const GameManager& game);

// The gradient behind the hint: the vertical part of its matrix (the bar
// spans the board square), upside down when it hangs from the top, moved out
// of view by its own height as the slide goes from -1 to 0. World units.
struct HintBar {
    float m11;
    float m12;
};
HintBar hintBar(float slide, bool atTop, float gradientHeight, bool bigText);

// The hint text's size and top-left corner in world units, centred over the
// board and riding with the bar; `width` is the text's width at size T.
struct HintTextPlace {
    float size;
    float x;
    float y;
};
HintTextPlace hintTextPlace(double width, float textSize, float slide, bool atTop, float gradientHeight);
