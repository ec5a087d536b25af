// The frame render: once per main-loop iteration it draws the current screen
// into the scene target (or straight to the screen), composes the bloom when
// post-processing is on, and draws the transition dissolve on top.
#pragma once

#include <functional>

struct FrameView;

// The menu and editor background colour.
constexpr float BACKGROUND_RED = 24.0f / 255.0f;
constexpr float BACKGROUND_GREEN = 230.0f / 255.0f;
constexpr float BACKGROUND_BLUE = 89.0f / 255.0f;

// Draws the frame `view` describes. `drawMenus` draws whatever menus the
// screen shows over the game scene or the menu background, before the bloom
// and the transition are composed.
void renderFrame(const FrameView& view, const std::function<void()>& drawMenus = {});
