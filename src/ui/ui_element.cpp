/*
 * Implements the leaf elements. Text measures and draws itself, buttons glow when selected and run
 * their onclick on select, settings show and change an entry of the SettingsTable, and display
 * controls show a binding's text. Every element reaches settings, input and actions through its
 * MenuHolder. A setting rebuilds its text from the table on layout and on activation, and
 * activation lays out the whole root again.
 */
#include "ui/ui_element.h"

#include <algorithm>
#include <cmath>

#include "render/render_state.h"
#include "render/shaders.h"
#include "render/text.h"
#include "ui/bindings.h"
#include "ui/menu_holder.h"

namespace {

// The selected button's glow eases towards this.
constexpr float SELECTED_GLOW = 0.1f;
// A changed setting's glow starts here, so its highlight stays dark for a moment.
constexpr float CHANGED_GLOW = -2.0f;
constexpr float BIG_TEXT_SCALE = 1.25f;

int32_t stepped(const Setting& setting, int direction) {
    // Direction 1 (left) steps down and any other steps up. Bools flip through the low bit, volume
    // wraps over 0 to 4 and speed over 0 to 2: volume 0 stepped left gives (-1 + 5) % 5 = 4.
    const int32_t value = direction == 1 ? setting.value - 1 : setting.value + 1;
    switch (setting.type) {
    case SETTING_BOOL: return value & 1;
    case SETTING_VOLUME: return (value + 5) % 5;
    case SETTING_SPEED: return (value + 3) % 3;
    default: return value;
    }
}

}  // namespace

UIText::UIText(MenuHolder& holder, std::string text, float size)
    : text(std::move(text)), textSize(0.05f * size), baseSize(0.05f * size), holder_(holder) {}

void UIText::layout() {
    textSize = holder_.settings.value("big text") != 0 ? baseSize * BIG_TEXT_SCALE : baseSize;
    measure();
}

void UIText::measure() {
    width = static_cast<float>(textWidth(text, textSize));
    // The height counts lines, so "a", line feed, "b" at a text size of 0.05 is 0.1 high.
    height = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n')) * textSize;
}

void UIText::drawLetters(float r, float g, float b, float a, int effect, float amplitude) const {
    pushView();
    pushShader();
    useShader("Text");
    setShaderVariable(1, r);
    setShaderVariable(2, g);
    setShaderVariable(3, b);
    setShaderVariable(4, a);
    // Scaling the linear part makes the letters come out textSize high.
    for (int i : {0, 1, 3, 4}) renderState.modelView[i] *= textSize;
    drawText(text, effect, amplitude);
    popShader();
    popView();
}

// Plain text is always drawn in opaque black with effect 1 and no amplitude.
void UIText::draw(const UIElement* /*selected*/) { drawLetters(0.0f, 0.0f, 0.0f, 1.0f, 1, 0.0f); }

UIButton::UIButton(MenuHolder& holder, std::string text, float size, std::string onclick)
    : UIText(holder, std::move(text), size), onclick(std::move(onclick)) {}

void UIButton::draw(const UIElement* selected) {
    const bool lit = selected == this;
    const float target = lit ? SELECTED_GLOW : 0.0f;
    // Eased by the frame time in 60 Hz steps.
    const float f = std::exp(-(holder_.drawFrameDelta / (1000.0f / 60.0f)) / 3.0f);
    glow = (1.0f - f) * target + f * glow;
    const float ink = lit ? 1.0f : 0.0f;
    // A negative glow after a change is drawn as 0, while the stored value keeps easing up from
    // -2, which delays the highlight.
    drawLetters(ink, ink, ink, 1.0f, 1, std::max(glow, 0.0f));
}

bool UIButton::activate(int direction) {
    // Only select runs onclick. Left and right return false, so no activation sound plays.
    if (direction != 0) return false;
    holder_.handleOnclick(onclick);
    return true;
}

UISetting::UISetting(MenuHolder& holder, std::string text, float size, std::string onclick, std::string settingName)
    : UIButton(holder, std::move(text), size, std::move(onclick)), settingName(std::move(settingName)) {}

void UISetting::layout() {
    rebuildText();
    UIText::layout();
}

void UISetting::rebuildText() {
    const Setting* setting = holder_.settings.lookup(settingName);
    if (!setting) return;
    std::string_view shownName = settingName;
    // A controller binding's shown name drops its first two characters.
    if (setting->type == SETTING_CBIND) shownName.remove_prefix(std::min<size_t>(2, shownName.size()));
    std::string value;
    if (holder_.keyCapture == this) {
        value = "press a keyboard key";
    } else if (holder_.buttonCapture == this) {
        value = "press a controller button";
    } else {
        value = SettingsTable::displayText(*setting);
    }
    text = std::string(shownName) + ": " + value;
}

bool UISetting::activate(int direction) {
    Setting* setting = holder_.settings.lookup(settingName);
    if (!setting) return false;
    // A binding starts a capture instead of stepping a value; rebuildText then shows the prompt.
    if (setting->type == SETTING_KEYBIND || setting->type == SETTING_CBIND) {
        holder_.beginCapture(this, setting->type == SETTING_CBIND);
    } else {
        setting->value = stepped(*setting, direction);
    }
    rebuildText();
    glow = CHANGED_GLOW;
    holder_.actions.applyDisplaySettings();
    // The new text may be wider or narrower: lay the menu out again so that
    // aligned neighbours follow it.
    if (holder_.root) holder_.root->layout();
    return true;
}

void UISetting::resetToDefault() {
    // An unknown name leaves everything as it is, and rebuildText then returns early.
    if (Setting* setting = holder_.settings.lookup(settingName)) setting->value = setting->defaultValue;
    rebuildText();
}

void UIDisplayControl::rebuildText() { text = settingName + ": " + bindingText(holder_.settings, settingName, holder_.input); }
