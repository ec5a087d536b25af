// The HUD's arithmetic without a display: the easing of the star counter, the
// spell fill and the hint bar; which sequence icons are bright and which one
// jumps; the hint text for where the player stands; and where the hint bar
// and its text are placed.
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <cmath>

#include "persistence/settings.h"
#include "render/hud_layout.h"
#include "support/input_state.h"
#include "support_code/test_room.h"

namespace {

const float E1 = std::exp(-1.0f);

struct EaseCase {
    const char* what;
    float from;
    float frameDelta;
    float expected;
};

TEST(HudEasing, StarCounterPulseSettlesAtOneWithA200MsTimeConstant) {
    const EaseCase cases[] = {
        {"a star was taken", 1.05f, 200.0f, 1.0f + 0.05f * E1},
        {"a room was entered", 0.0f, 200.0f, 1.0f - E1},
        {"no time passed", 1.05f, 0.0f, 1.05f},
        {"settled", 1.0f, 16.7f, 1.0f},
        {"long frame", 1.05f, 5000.0f, 1.0f},
    };
    for (const EaseCase& c : cases) EXPECT_NEAR(easeStarPulse(c.from, c.frameDelta), c.expected, 1e-6f) << c.what;
}

TEST(HudEasing, HintBarSlidesWithA100MsTimeConstantAndStaysInRange) {
    struct Case {
        const char* what;
        float from;
        bool shown;
        float frameDelta;
        float expected;
    };
    const Case cases[] = {
        {"appearing", 0.0f, true, 100.0f, -(1.0f - E1) * 1.2f},
        {"disappearing", -1.0f, false, 100.0f, -E1 + (1.0f - E1) * 0.2f},
        {"shown for long: clamped at fully shown", 0.0f, true, 1000.0f, -1.0f},
        {"hidden for long: clamped at hidden", -1.0f, false, 1000.0f, 0.0f},
        {"stays shown", -1.0f, true, 16.7f, -1.0f},
        {"stays hidden", 0.0f, false, 16.7f, 0.0f},
        {"no time passed", -0.5f, true, 0.0f, -0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(slideHint(c.from, c.shown, c.frameDelta), c.expected, 1e-6f) << c.what;
    // The bar reaches its ends in finite time instead of creeping towards them.
    float slide = 0.0f;
    int frames = 0;
    while (slide > -1.0f && frames < 1000) slide = slideHint(slide, true, 1000.0f / 60.0f), ++frames;
    EXPECT_EQ(slide, -1.0f);
    EXPECT_LT(frames, 30);
}

TEST(HudEasing, SpellFillHeadsForTheShareOfTheSequenceEntered) {
    SpellRecord spell;
    spell.sequence = {0, 1, 1, 2};
    spell.progress = 2;
    // Two 60 Hz steps take it e^-1 of the way from where it was.
    EXPECT_NEAR(easeHudFill(0.0f, spell, 2.0f), (1.0f - E1) * 0.5f, 1e-6f);
    EXPECT_NEAR(easeHudFill(0.5f, spell, 2.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(easeHudFill(0.5f, spell, 0.0f), 0.5f, 1e-6f);
    spell.progress = 4;
    EXPECT_NEAR(easeHudFill(0.0f, spell, 1000.0f), 1.0f, 1e-6f);
    // A progress beyond the sequence never waves more than a complete spell.
    spell.progress = 9;
    EXPECT_NEAR(easeHudFill(1.0f, spell, 3.0f), 1.0f, 1e-6f);
    spell.sequence.clear();
    EXPECT_NEAR(easeHudFill(1.0f, spell, 1000.0f), 0.0f, 1e-6f);
}

TEST(SequenceIcons, CodesBeforeTheShownProgressAreBrightAndTheLastOneJumps) {
    SpellRecord spell;
    spell.sequence = {0, 1, 1, 2};  // "urrd"
    spell.shownProgress = 2;
    const double now = 10000.0;
    spell.lastInputTime = now - 100.0;
    const bool entered[] = {true, true, false, false};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(sequenceIcon(spell, i, false, now).entered, entered[i]) << i;
    EXPECT_EQ(sequenceIcon(spell, 0, false, now).lift, 0.0f);
    EXPECT_NEAR(sequenceIcon(spell, 1, false, now).lift, 0.05f, 1e-6f) << "halfway through the jump";
    EXPECT_EQ(sequenceIcon(spell, 2, false, now).lift, 0.0f);

    // The jump starts at a fifth of the icon's height and is over after 200 ms.
    EXPECT_NEAR(sequenceIcon(spell, 1, false, spell.lastInputTime).lift, 0.2f, 1e-6f);
    EXPECT_EQ(sequenceIcon(spell, 1, false, spell.lastInputTime + 200.0).lift, 0.0f);
    EXPECT_EQ(sequenceIcon(spell, 1, false, spell.lastInputTime + 5000.0).lift, 0.0f);

    // Nothing entered: every icon grey and still.
    spell.shownProgress = 0;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(sequenceIcon(spell, i, false, spell.lastInputTime).entered) << i;
        EXPECT_EQ(sequenceIcon(spell, i, false, spell.lastInputTime).lift, 0.0f) << i;
    }
    // Just cast: everything bright, the last code jumping.
    spell.shownProgress = 4;
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(sequenceIcon(spell, i, false, now).entered) << i;
    EXPECT_GT(sequenceIcon(spell, 3, false, now).lift, 0.0f);
}

TEST(SequenceIcons, EachCodeHasItsSymbolAndTurnUpAndDownSwappedWhileFlipped) {
    struct Case {
        uint32_t code;
        const char* symbol;
        float upright, flipped;
    };
    const float pi = 3.1415927f;
    const Case cases[] = {
        {CODE_UP, "symbol/arrow", 0.0f, pi},
        {CODE_RIGHT, "symbol/arrow", 1.5707964f, 1.5707964f},
        {CODE_DOWN, "symbol/arrow", pi, 0.0f},
        {CODE_LEFT, "symbol/arrow", 4.712389f, 4.712389f},
        {CODE_ANY, "symbol/any", 0.0f, 0.0f},
        {7, nullptr, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SpellRecord spell;
        spell.sequence = {c.code};
        for (bool flipped : {false, true}) {
            const SequenceIcon icon = sequenceIcon(spell, 0, flipped, 0.0);
            if (c.symbol) {
                ASSERT_NE(icon.symbol, nullptr) << c.code;
                EXPECT_STREQ(icon.symbol, c.symbol) << c.code;
            } else {
                EXPECT_EQ(icon.symbol, nullptr) << c.code;
            }
            EXPECT_FLOAT_EQ(icon.angle, flipped ? c.flipped : c.upright) << c.code << (flipped ? " flipped" : "");
        }
    }
}

// Keys "X" for the action and "Z" for undo.
// Nothing pressed, no controller in use: bindings show as keys.
const InputState KEYBOARD;

struct Bindings {
    SettingsTable settings;
    Bindings() {
        settings.insert("action", {SETTING_KEYBIND, SDL_SCANCODE_X, SDL_SCANCODE_X, false});
        settings.insert("undo", {SETTING_KEYBIND, SDL_SCANCODE_Z, SDL_SCANCODE_Z, false});
    }
};

TEST(HintText, SaysWhatTheObjectUnderThePlayerDoesOrHowToUndo) {
    const Bindings keys;
    const SettingsTable& settings = keys.settings;
    TestRoom room({
        "@.n",
        "..s",
        "...",
    });
    EXPECT_EQ(hintText(room.game, settings, KEYBOARD), "") << "nothing underfoot, ways open";

    room.player().placeAt(4, 0);
    EXPECT_EQ(hintText(room.game, settings, KEYBOARD), "Press X to read");
    room.game.noteOpen = true;
    EXPECT_EQ(hintText(room.game, settings, KEYBOARD), "Press X to close");

    room.player().placeAt(4, 2);
    EXPECT_EQ(hintText(room.game, settings, KEYBOARD), "Press X to flip");
    // A bee cannot use the switch: the label alone, without a key.
    room.player().form = FORM_BEE;
    EXPECT_EQ(hintText(room.game, settings, KEYBOARD), "Bees can't flip switches");
    room.player().form = FORM_NORMAL;

    // A tiny player on a quarter of the switch finds it as well.
    room.player().tiny = 1;
    room.player().placeAt(5, 3);
    EXPECT_EQ(hintText(room.game, settings, KEYBOARD), "Press X to flip");

    // An unknown binding reads as the bindings show it.
    room.player().tiny = 0;
    room.player().placeAt(4, 0);
    EXPECT_EQ(hintText(room.game, SettingsTable{}, KEYBOARD), "Press ??? to close");
}

TEST(HintText, AStuckPlayerIsToldToUndo) {
    const Bindings keys;
    TestRoom walled({
        "###",
        "#@#",
        "###",
    });
    EXPECT_EQ(hintText(walled.game, keys.settings, KEYBOARD), "Press Z to undo");
    // One open side is enough to keep quiet.
    TestRoom open({
        "###",
        "#@.",
        "###",
    });
    EXPECT_EQ(hintText(open.game, keys.settings, KEYBOARD), "");
    // Walled in on a note: the note's hint wins.
    TestRoom note({
        "###",
        "#n#",
        "###",
    });
    note.player().placeAt(2, 2);
    EXPECT_EQ(hintText(note.game, keys.settings, KEYBOARD), "Press X to read");
}

TEST(HintBar, HangsFromTheTopOnlyForAPlayerInTheBottomTenth) {
    TestRoom room(std::vector<std::string>(10, ".........."));  // 20 x 20 board cells
    room.player().placeAt(0, 18);
    EXPECT_FALSE(hintAtTop(room.game)) << "y 18 is 0.9 of the height";
    room.player().placeAt(0, 19);
    EXPECT_TRUE(hintAtTop(room.game));
    room.player().placeAt(0, 0);
    EXPECT_FALSE(hintAtTop(room.game));
}

TEST(HintBar, StandsOnTheBoardBottomOrHangsUpsideDownAndSlidesOutByItsHeight) {
    const float gh = 60.0f;
    struct Case {
        const char* what;
        float slide;
        bool atTop, bigText;
        float top, bottom;  // virtual pixels of the bar's first and last image rows
    };
    const Case cases[] = {
        {"bottom, shown", -1.0f, false, false, 488.0f, 548.0f},
        {"bottom, hidden", 0.0f, false, false, 548.0f, 608.0f},
        {"bottom, half", -0.5f, false, false, 518.0f, 578.0f},
        {"bottom, big text", -1.0f, false, true, 480.0f, 540.0f},
        {"top, shown", -1.0f, true, false, 52.0f, -8.0f},
        {"top, hidden", 0.0f, true, false, -8.0f, -68.0f},
        {"top, big text", -1.0f, true, true, 60.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const HintBar bar = hintBar(c.slide, c.atTop, gh, c.bigText);
        EXPECT_NEAR(bar.m12 * 540.0f, c.top, 1e-3f) << c.what;
        EXPECT_NEAR((bar.m12 + bar.m11) * 540.0f, c.bottom, 1e-3f) << c.what;
    }
    // A missing gradient takes no room.
    const HintBar none = hintBar(-1.0f, false, 0.0f, false);
    EXPECT_EQ(none.m11, 0.0f);
}

TEST(HintBar, TextIsCentredOverTheBoardAndScaledDownWhenTooWide) {
    struct Case {
        const char* what;
        double width;
        float slide;
        bool atTop;
        float size, x, y;  // virtual pixels
    };
    const Case cases[] = {
        {"narrow, bottom", 200.0, -1.0f, false, 20.0f, 170.0f, 520.0f},
        {"narrow, bottom, half out", 200.0, -0.5f, false, 20.0f, 170.0f, 550.0f},
        {"narrow, top", 200.0, -1.0f, true, 20.0f, 170.0f, 0.0f},
        {"narrow, top, half out", 200.0, -0.5f, true, 20.0f, 170.0f, -30.0f},
        {"exactly 530", 530.0, -1.0f, false, 20.0f, 5.0f, 520.0f},
        {"twice too wide", 1060.0, -1.0f, false, 10.0f, 5.0f, 530.0f},
    };
    for (const Case& c : cases) {
        const HintTextPlace place = hintTextPlace(c.width, 20.0f, c.slide, c.atTop, 60.0f);
        EXPECT_NEAR(place.size * 540.0f, c.size, 1e-3f) << c.what;
        EXPECT_NEAR(place.x * 540.0f, c.x, 1e-3f) << c.what;
        EXPECT_NEAR(place.y * 540.0f, c.y, 1e-3f) << c.what;
    }
}

TEST(HudLayout, TextSizeAndMarginFollowTheBigTextSetting) {
    EXPECT_EQ(hudMetrics(false).textSize, 20.0f);
    EXPECT_EQ(hudMetrics(false).margin, 12.0f);
    EXPECT_EQ(hudMetrics(true).textSize, 30.0f);
    EXPECT_EQ(hudMetrics(true).margin, 4.0f);
    EXPECT_EQ(starCounterText(0), "Remaining stars: 0");
    EXPECT_EQ(starCounterText(112), "Remaining stars: 112");
}

}  // namespace
