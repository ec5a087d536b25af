// A hidden window with a live GL context of the asked-for API and the
// renderer set up on it, for GL tests (run under Xvfb). The process-wide
// render state, texture registry and glyph table start afresh for each
// context; what set-up printed is kept.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "persistence/settings.h"
#include "render/frame_view.h"
#include "render/game_window.h"
#include "render/gl_context.h"
#include "render/render_state.h"
#include "render/text.h"
#include "render/texture_registry.h"

class GlTestContext {
public:
    explicit GlTestContext(GlApi api) {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_Init(SDL_INIT_VIDEO) < 0) return;
        window_ = SDL_CreateWindow("Runeglade test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 960, 540,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) return;
        renderState = RenderState{};
        // Textures uploaded into an earlier test's context mean nothing in this one.
        textureRegistry().forgetAll();
        glyphTable = GlyphTable{};
        gameWindow = window_;
        testing::internal::CaptureStdout();
        context_ = createGlContext(window_, api);
        if (context_) setUpRenderer();
        output_ = testing::internal::GetCapturedStdout();
    }
    ~GlTestContext() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        gameWindow = nullptr;
    }
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool ok() const { return context_ != nullptr; }
    // Everything context creation and renderer set-up printed.
    const std::string& output() const { return output_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string output_;
};

// A suite whose cases all draw in one Core 3.0 context, made before the first
// case and dropped after the last: the process-wide texture registry keeps the
// textures it uploaded, which belong to that context.
class SharedGlContextTest : public testing::Test {
protected:
    static void SetUpTestSuite() { gl = new GlTestContext(GlApi::Core30); }
    static void TearDownTestSuite() {
        delete gl;
        gl = nullptr;
    }
    inline static GlTestContext* gl = nullptr;
};

// The settings the frames drawn by a test read; tests set what they need.
inline SettingsTable& drawnSettings() {
    static SettingsTable settings;
    frameView.settings = &settings;
    return settings;
}
