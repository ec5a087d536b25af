/*
 * Opens a hidden SDL window with an OpenGL context and points the renderer's shared globals at it:
 * the window, its size, the frame view's settings and the batching choice. Later it plays frames
 * through the game's own update and frame render, reads the back buffer and writes it as a PNG.
 * openScreenshotWindow must run first, because writeScreenshot draws into gameWindow and sizes its
 * buffers from windowWidth and windowHeight, which only that call sets.
 */
#include "screenshot.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <lodepng.h>

#include <cstdio>
#include <vector>

#include "game/frame_input.h"
#include "game/game_manager.h"
#include "persistence/settings.h"
#include "render/frame_render.h"
#include "render/frame_view.h"
#include "render/game_window.h"
#include "render/gl_context.h"
#include "render/render_state.h"
#include "render/text.h"

namespace {

// One frame at 60 frames a second, about 16.67 ms, used as both the clock step and the update's
// delta.
constexpr float FRAME_MS = 1000.0f / 60.0f;

}  // namespace

bool openScreenshotWindow(int width, int height, SettingsTable& settings, bool batched) {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "runeglade-sim: no display for --screenshot: %s\n", SDL_GetError());
        return false;
    }
    // Renderer globals; writeScreenshot sizes its pixel buffers from them.
    windowWidth = width;
    windowHeight = height;
    // Titled apart from the game's own window, which tests look up by its title.
    gameWindow = SDL_CreateWindow("Runeglade simulator", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!gameWindow) {
        std::fprintf(stderr, "runeglade-sim: cannot open a window for --screenshot: %s\n", SDL_GetError());
        return false;
    }
    if (!createGlContext(gameWindow)) {
        std::fprintf(stderr, "runeglade-sim: no OpenGL context for --screenshot\n");
        return false;
    }
    // The picture keeps the asked size whatever the user's display settings say.
    if (Setting* fullscreen = settings.lookup("fullscreen")) fullscreen->value = 0;
    frameView.settings = &settings;
    setBatching(batched);
    setUpRenderer();
    loadFonts();
    return true;
}

bool writeScreenshot(GameManager& game, const std::string& file, int frames) {
    // No key is held in any frame, so the game advances only with time.
    const InputState noInput;
    FrameView view;
    view.screenState = SCREEN_PLAYING;
    view.game = &game;
    view.settings = game.settings;
    view.input = &noInput;
    view.frameDelta = FRAME_MS;
    view.frameFraction = 1.0f;
    // The buffer is swapped after every frame but the last, so the last frame stays in the back
    // buffer that glReadPixels reads.
    for (int i = 0; i < frames; i++) {
        view.clockNow += FRAME_MS;
        game.update({noInput, view.frameDelta, view.frameFraction, view.clockNow, false});
        renderFrame(view);
        if (i + 1 < frames) SDL_GL_SwapWindow(gameWindow);
    }
    const unsigned width = static_cast<unsigned>(windowWidth);
    const unsigned height = static_cast<unsigned>(windowHeight);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    // Draws any sprites still waiting in the batch before the pixels are read.
    flushSprites();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows are read with no padding, which the copy below assumes when it steps by rowBytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    // GL rows run bottom to top; the screen is opaque whatever alpha the
    // blending left behind.
    std::vector<unsigned char> image(pixels.size());
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // Flips the rows: with a height of 540, output row 0 comes from GL row 539. Every fourth byte,
    // the alpha, is set to 255.
    for (unsigned y = 0; y < height; y++) {
        const unsigned char* from = &pixels[(height - 1 - y) * rowBytes];
        unsigned char* to = &image[y * rowBytes];
        for (size_t i = 0; i < rowBytes; i++) to[i] = (i % 4 == 3) ? 255 : from[i];
    }
    // Encodes the flipped pixels as 8-bit RGBA.
    unsigned error = lodepng::encode(file, image, width, height);
    if (error) {
        std::fprintf(stderr, "runeglade-sim: cannot write %s: %s\n", file.c_str(), lodepng_error_text(error));
        return false;
    }
    return true;
}
