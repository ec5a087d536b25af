#include "shell/application.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cinttypes>
#include <chrono>
#include <cstdio>
#include <thread>

#include "game/particles.h"
#include "render/frame_render.h"
#include "render/frame_view.h"
#include "render/game_window.h"
#include "render/gl_context.h"
#include "render/message_banner.h"
#include "render/render_state.h"
#include "render/shaders.h"
#include "render/text.h"
#include "shell/frame_clock.h"
#include "shell/frame_pacer.h"
#include "shell/frame_timing.h"
#include "shell/game_controller.h"
#include "shell/holder.h"
#include "shell/input_events.h"
#include "shell/platform.h"
#include "sound/audio_device.h"
#include "sound/audio_engine.h"
#include "support/player_messages.h"
#include "ui/key_names.h"

InputState inputState;
float frameDelta = 0.0f;
float frameFraction = 0.0f;

namespace {

FramePacer framePacer;

void initSdl(Uint32 subsystem) {
    if (SDL_Init(subsystem) < 0) std::printf("Video init error: %s\n", SDL_GetError());
}

// The one-time game set-up after the renderer exists.
void initGame() {
    holder.pendingTransition = nullptr;
    holder.screenState = SCREEN_STARTING;
    loadFonts();
    holder.settings.loadSchema();
    holder.settings.loadFile();
    applyDisplayMode(false);
    clearParticles();
    holder.menuHolder.loadTutorialPanel();
    holder.createGame();
    // The mixer's voices are ready before the device asks for the first block;
    // without an audio device everything works the same, silently.
    initAudio();
    holder.sounds.start();
    holder.menuHolder.sounds = &holder.sounds;
    holder.logoTimer = -1.0f;
    holder.sounds.requestMusic("");
    holder.screenState = SCREEN_LOGO;
    holder.sounds.updateMusic();
    openAudioDevice(audioEngine);
    useShader("Default");
}

void readRefreshRate() {
    SDL_DisplayMode mode;
    framePacer.setRefreshRate(SDL_GetWindowDisplayMode(gameWindow, &mode) == 0 ? mode.refresh_rate : 0);
}

bool windowHidden() {
    return (SDL_GetWindowFlags(gameWindow) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

// After the swap: sleeps out the rest of the frame when the swap did not wait
// for the display or the window cannot be seen, so the loop never spins.
void waitOutFrame() {
    double wait = framePacer.waitAfterSwap(frameClock.clockNow, readClockMs(), windowHidden());
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
}

// Closing the window clears holder.running; the frame is still completed.
void pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_KEYDOWN: handleKeyDown(inputState, event.key.keysym.scancode); break;
        case SDL_KEYUP: handleKeyUp(inputState, event.key.keysym.scancode); break;
        case SDL_QUIT: holder.running = false; break;
        case SDL_DISPLAYEVENT:
            applyDisplayMode(true);
            readRefreshRate();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_RESIZED) applyDisplayMode(true);
            // The window may have moved onto a display with another refresh rate.
            readRefreshRate();
            break;
        case SDL_MOUSEMOTION:
            SDL_GetWindowSize(gameWindow, &windowWidth, &windowHeight);
            handleMouseMotion(inputState, event.motion.x, event.motion.y, windowWidth, windowHeight);
            break;
        case SDL_MOUSEBUTTONDOWN: handleMouseButton(inputState, event.button.button, true); break;
        case SDL_MOUSEBUTTONUP: handleMouseButton(inputState, event.button.button, false); break;
        case SDL_CONTROLLERAXISMOTION: handleControllerAxis(inputState, event.caxis.axis, event.caxis.value); break;
        case SDL_CONTROLLERBUTTONDOWN: handleControllerButton(inputState, event.cbutton.button, true); break;
        case SDL_CONTROLLERBUTTONUP: handleControllerButton(inputState, event.cbutton.button, false); break;
        case SDL_CONTROLLERDEVICEADDED: controllerAdded(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: controllerRemoved(inputState, event.cdevice.which); break;
        default: break;
        }
    }
}

// The menus over the frame: the tutorial panel beside the board, then the open menu.
void drawMenus() {
    if (holder.screenState == SCREEN_PLAYING) {
        if (holder.game) holder.menuHolder.drawTutorialPanel(*holder.game, frameDelta);
        holder.menuHolder.drawOverGame(frameDelta);
    } else {
        holder.menuHolder.draw(frameDelta);
    }
    drawPlayerMessages();
}

// What the renderer draws this frame.
FrameView holderView() {
    return {holder.screenState,     holder.game,     &holder.settings,           &inputState,
            frameDelta,             frameFraction,   frameClock.clockNow,        holder.logoTimer,
            holder.transitionTimer, holder.transitionDuration, holder.inputBlockFactor};
}

bool viewportFillsWindow() {
    return renderState.display.viewportWidth == static_cast<uint32_t>(windowWidth) &&
           renderState.display.viewportHeight == static_cast<uint32_t>(windowHeight);
}

void measureFrame() {
    double dt = frameClock.frameTime(readClockMs);
    frameDelta = static_cast<float>(dt);
    int64_t skipped = frameClock.advance(dt);
    frameFraction = static_cast<float>(dt / FrameClock::STEP);
    if (skipped > 0) std::printf("skipped %" PRId64 " frames!\n", skipped);
}

void runMainLoop() {
    while (holder.running) {
        applyDisplayMode(false);
        frameClock.beginFrame();
        clearPressedInputs(inputState);
        pollEvents();
        measureFrame();
        holder.update();
        agePlayerMessages(frameDelta);
        rememberInputs(inputState);
        frameClock.applyStepLock();
        // A hidden or minimised window shows nothing: its frames are not
        // drawn, so the few a second it still runs cost next to nothing.
        if (!windowHidden()) {
            // Black bars around a viewport that does not fill the window.
            if (renderState.pixelPerfect || !viewportFillsWindow()) glClear(GL_COLOR_BUFFER_BIT);
            renderFrame(holderView(), drawMenus);
            SDL_GL_SwapWindow(gameWindow);
        }
        waitOutFrame();
        frameClock.frameSwapped(readClockMs);
    }
}

}  // namespace

int runApplication() {
    enterExecutableFolder();
    useKeyboardKeyNames();
    // The display settings apply from the first frame on.
    frameView.settings = &holder.settings;
    initSdl(SDL_INIT_VIDEO);
    initSdl(SDL_INIT_GAMECONTROLLER);
    if (!createGameWindow()) {
        std::printf("Window creation error: %s\n", SDL_GetError());
        return 1;
    }
    if (!createGlContext(gameWindow)) {
        // Nothing can be drawn without a context.
        SDL_Delay(20);
        return 1;
    }
    setUpRenderer();
    clearInputFlags(inputState);
    openFirstController();
    initGame();
    readRefreshRate();
    runMainLoop();
    // Closing the window or quitting keeps the game where it was.
    holder.saveProgress();
    // The audio thread would otherwise go on mixing sounds the exit destroys.
    closeAudioDevice();
    return 0;
}
