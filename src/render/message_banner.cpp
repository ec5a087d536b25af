/*
 * Draws each player message as one line of text in the top-left corner, shadow first and then the
 * light text, and restores the shader and view stacks afterwards.
 */
#include "render/message_banner.h"

#include "render/render_state.h"
#include "render/shaders.h"
#include "render/text.h"
#include "support/player_messages.h"

namespace {

constexpr float PIXEL = 1.0f / 540.0f;  // one virtual pixel in world units
constexpr float TEXT_SIZE = 18.0f;      // virtual pixels per line
constexpr float LINE_STEP = 24.0f;
constexpr float MARGIN = 8.0f;
constexpr float SHADOW = 1.5f;

}  // namespace

void drawPlayerMessages() {
    const auto& messages = playerMessages();
    if (messages.empty()) return;
    pushShader();
    pushView();
    useShader("Text");
    const float t = TEXT_SIZE * PIXEL;
    float top = MARGIN;
    for (const PlayerMessage& message : messages) {
        // A dark shadow under light text reads on every background.
        setModelView(t, 0.0f, (MARGIN + SHADOW) * PIXEL, 0.0f, t, (top + SHADOW) * PIXEL);
        setShaderVariable(1, 0.0f);
        setShaderVariable(2, 0.0f);
        setShaderVariable(3, 0.0f);
        setShaderVariable(4, 1.0f);
        drawText(message.text, 0, 0.0f);
        setModelView(t, 0.0f, MARGIN * PIXEL, 0.0f, t, top * PIXEL);
        setShaderVariable(1, 1.0f);
        setShaderVariable(2, 0.95f);
        setShaderVariable(3, 0.6f);
        setShaderVariable(4, 1.0f);
        drawText(message.text, 0, 0.0f);
        // 18-pixel text on a 24-pixel step leaves 6 pixels between lines.
        top += LINE_STEP;
    }
    popView();
    popShader();
}
