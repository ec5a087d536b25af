/*
 * Draws the game screen's HUD with the batched quad calls of render_state. drawHud takes text size
 * and margin from the "big text" setting, paints the opaque panels, then the spell list, the star
 * counter and the hint bar, and restores the program it found. Layout numbers and easing come from
 * hud_layout, and the eased values are written back into gameView and each SpellRecord, so each
 * call advances them by one frame. drawStarCounter leaves "Text" current, and drawHintBar relies
 * on that for its text, so their order matters.
 */
#include "render/hud.h"

#include <optional>

#include "game/game_manager.h"
#include "persistence/settings.h"
#include "render/hud_layout.h"
#include "render/render_state.h"
#include "render/shaders.h"
#include "render/text.h"
#include "render/frame_view.h"
#include "render/game_scene.h"
#include "render/texture.h"
#include "support/input_state.h"

namespace {

// Writes r, g, b, a into shader variables 1 to 4 of the current program; drawBound copies them
// into each quad drawn afterwards, so the colour is set before the draw.
void setColour(float r, float g, float b, float a) {
    setShaderVariable(1, r);
    setShaderVariable(2, g);
    setShaderVariable(3, b);
    setShaderVariable(4, a);
}

// Opaque panels: drawn without blending, which gives the same pixels for less.
void drawPanels(const GameManager& game) {
    useShader("Color");
    setBlending(false);
    if (game.endingBanner) {
        setModelView(16.0f / 9.0f, 0.0f, 0.0f, 0.0f, 160.0f * HUD_PIXEL, 0.0f);
        setColour(39.0f / 255.0f, 131.0f / 255.0f, 57.0f / 255.0f, 1.0f);
        drawQuad();
    }
    setColour(140.0f / 255.0f, 220.0f / 255.0f, 140.0f / 255.0f, 1.0f);
    // The panel starts at x 1, the board square's right edge, and is 420 pixels wide, so it ends
    // at 1 + 420/540 = 16/9, the screen's right edge.
    setModelView(420.0f * HUD_PIXEL, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f);
    drawQuad();
    setBlending(true);
}

void drawSpellList(GameManager& game, const HudMetrics& hud) {
    std::vector<SpellRecord>& spells = game.player.spells;
    const float t = hud.textSize * HUD_PIXEL;
    pushShader();
    useShader("Text");
    setModelView(t, 0.0f, (hud.margin + 540.0f) * HUD_PIXEL, 0.0f, t, SPELL_NAME_TOP * HUD_PIXEL);
    for (SpellRecord& spell : spells) {
        drawSpellName(spell);
        // The row advance runs even for a spell that is not shown, so a hidden spell keeps its
        // empty row and the names stay aligned with their icon rows.
        renderState.modelView[5] += SPELL_ROW_PIXELS * HUD_PIXEL;
    }
    popShader();

    const float icon = SEQUENCE_ICON_PIXELS * HUD_PIXEL;
    pushShader();
    useShader("Recolor");
    setModelView(icon, 0.0f, (hud.margin + 540.0f + hud.textSize) * HUD_PIXEL, 0.0f, icon,
                 SPELL_SEQUENCE_TOP * HUD_PIXEL);
    for (const SpellRecord& spell : spells) {
        pushView();
        // A sequence of more than 15 codes starts at three icon widths instead of four; the
        // push/pop keeps that shift out of the next row.
        if (spell.sequence.size() > LONG_SEQUENCE) translateLocal(-1.0f, 0.0f);
        drawSpellSequence(spell, game.worldFlipped);
        popView();
        renderState.modelView[5] += SPELL_ROW_PIXELS * HUD_PIXEL;
    }
    popShader();
}

void drawStarCounter(GameManager& game, const HudMetrics& hud) {
    const float t = hud.textSize * HUD_PIXEL;
    setModelView(t, 0.0f, (hud.margin + 540.0f) * HUD_PIXEL, 0.0f, t, STAR_COUNTER_TOP * HUD_PIXEL);
    const std::string text = starCounterText(game.starsRemaining);
    const float w = static_cast<float>(textWidth(text, 1.0));
    // A pulse requested by the game overrides the eased value once; resetting the request makes it
    // a one-frame trigger.
    std::optional<float>& cue = game.viewRequests.starCounterScale;
    if (cue) gameView.starCounterPulse = *cue;
    cue.reset();
    const float b = gameView.starCounterPulse;
    gameView.starCounterPulse = easeStarPulse(b, frameView.frameDelta);
    // Scaled by b about the centre of the text's w x 1 box.
    const float c = (b - 1.0f) * -0.5f;
    translateLocal(w * c, c);
    for (int i : {0, 1, 3, 4}) renderState.modelView[i] *= b;
    useShader("Text");
    setColour(0.0f, 0.0f, 0.0f, 1.0f);
    drawText(text, 0, 0.0f);
}

// With the "Text" program current.
void drawHintBar(GameManager& game, const HudMetrics& hud, bool bigText) {
    static const SettingsTable noSettings;
    static const InputState noInput;
    const std::string hint = hintText(game, frameView.settings ? *frameView.settings : noSettings,
                                      frameView.input ? *frameView.input : noInput);
    gameView.hintSlide = slideHint(gameView.hintSlide, !hint.empty(), frameView.frameDelta);
    // slideHint clamps to [-1, 0], so 0 means fully out of view and nothing is drawn.
    if (gameView.hintSlide >= 0.0f) return;

    const double w = textWidth(hint, hud.textSize);
    const bool atTop = hintAtTop(game);
    pushShader();
    useShader("Tile");
    TextureRecord* gradient = getTexture("uiGradient", false, false, true);
    // A missing gradient image is not drawn and takes no height.
    const float gh = gradient && gradient->loaded ? gradient->height : 0.0f;
    if (gh > 0.0f) {
        setShaderVariable(1, 0.0f);
        setShaderVariable(2, 0.0f);
        // Variable 3 is the bar's 540 pixels over the image's width, e.g. 9 for a 60-pixel-wide
        // image.
        setShaderVariable(3, 540.0f / gradient->width);
        setShaderVariable(4, 1.0f);
        const HintBar bar = hintBar(gameView.hintSlide, atTop, gh, bigText);
        setModelView(1.0f, 0.0f, 0.0f, 0.0f, bar.m11, bar.m12);
        drawTexture(gradient);
    }
    popShader();

    const HintTextPlace place = hintTextPlace(w, hud.textSize, gameView.hintSlide, atTop, gh);
    setModelView(place.size, 0.0f, place.x, 0.0f, place.size, place.y);
    setColour(1.0f, 1.0f, 1.0f, 1.0f);
    drawText(hint, 1, 0.05f);
}

}  // namespace

void drawHud(GameManager& game) {
    const bool bigText = frameSetting("big text") != 0;
    const HudMetrics hud = hudMetrics(bigText);
    // drawPanels switches to "Color" without the shader stack, so the entry program is saved here
    // and restored after it and at the end.
    const uint32_t kept = renderState.currentProgram;
    drawPanels(game);
    useProgram(kept);
    // The tutorial panel takes the spell list's place until the first spell is shown.
    drawSpellList(game, hud);
    drawStarCounter(game, hud);
    drawHintBar(game, hud, bigText);
    useProgram(kept);
}

void drawSpellName(SpellRecord& spell) {
    if (!spell.shown) return;
    pushView();
    const float ink = spell.complete() ? 1.0f : 0.0f;
    setColour(ink, ink, ink, 1.0f);
    spell.hudFill = easeHudFill(spell.hudFill, spell, frameView.frameFraction);
    drawText(spell.name, 1, spell.hudFill * 0.2f);
    popView();
}

void drawSpellSequence(const SpellRecord& spell, bool worldFlipped) {
    if (!spell.shown) return;
    pushView();
    translateLocal(4.0f, 0.0f);
    for (size_t i = 0; i < spell.sequence.size(); ++i) {
        const SequenceIcon icon = sequenceIcon(spell, i, worldFlipped, frameView.clockNow);
        if (icon.entered) {
            setColour(1.0f, 1.0f, 0.2f, 1.0f);
        } else {
            setColour(0.4f, 0.4f, 0.4f, 1.0f);
        }
        // A code with no symbol draws nothing but still takes its slot, since the advance below
        // runs for every code.
        if (icon.symbol) {
            pushView();
            // Negative because y grows downwards, so the lift moves the icon up.
            translateLocal(0.0f, -icon.lift);
            rotateAboutCentre(icon.angle);
            drawTexture(getTexture(icon.symbol));
            popView();
        }
        translateLocal(1.0f, 0.0f);
    }
    popView();
}
