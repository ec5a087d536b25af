// Frame time of a room in play through the real frame render (game scene, HUD,
// and with post-processing the four bloom passes), at 960 x 540 and at
// 1920 x 1080, with post-processing on and off, each beside a frame that only
// clears and swaps in the same window. Every frame ends with glFinish, so the
// GPU's work is inside the timing; times are wall-clock because a software
// renderer draws on threads of its own. Needs a display (Xvfb under make bench)
// and runs from the build folder, where the run-time data lies.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "baseline_report.h"
#include "game/game_input.h"
#include "game/game_manager.h"
#include "game/level.h"
#include "game/room_entry.h"
#include "persistence/settings.h"
#include "render/frame_render.h"
#include "render/frame_view.h"
#include "render/game_window.h"
#include "render/gl_context.h"
#include "render/render_state.h"
#include "render/text.h"
#include "support/files.h"
#include "ui/key_names.h"

using enum GAME_MANAGER_INPUT;

namespace {

// The world room when it exists, fogged as a run finds it; the intro room until then.
constexpr uint8_t WORLD_ROOM = 0;
constexpr uint8_t INTRO_ROOM = 4;

struct WindowSize {
    int width, height;
    std::string name;
};
const WindowSize SIZES[] = {{960, 540, "960x540"}, {1920, 1080, "1920x1080"}};

SDL_GLContext context = nullptr;
SettingsTable settings;
FrameView view;
std::vector<SDL_Window*> windows;

// Makes the window of `size` current and rebuilds the targets for it.
void useWindow(size_t size) {
    gameWindow = windows[size];
    SDL_GL_MakeCurrent(gameWindow, context);
    SDL_GL_SetSwapInterval(0);
    applyDisplayMode(true);
}

void setPostProcessing(bool on) {
    if (Setting* setting = settings.lookup("post processing")) setting->value = on ? 1 : 0;
}

void BM_Frame(benchmark::State& state, size_t size, bool postProcessing) {
    useWindow(size);
    setPostProcessing(postProcessing);
    const uint64_t drawCallsBefore = renderState.drawCalls;
    for (auto _ : state) {
        renderFrame(view);
        SDL_GL_SwapWindow(gameWindow);
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = static_cast<double>(renderState.drawCalls - drawCallsBefore) /
                                   static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// Baseline: the least a frame can cost in the same window.
void BM_ClearAndSwap(benchmark::State& state, size_t size) {
    useWindow(size);
    for (auto _ : state) {
        bindScreen();
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(gameWindow);
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

bool openWindows() {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "frame_bench: no display: %s\n", SDL_GetError());
        return false;
    }
    for (const WindowSize& size : SIZES) {
        SDL_Window* window = SDL_CreateWindow("Runeglade", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                              size.width, size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) {
            std::fprintf(stderr, "frame_bench: cannot open a %s window: %s\n", size.name.c_str(), SDL_GetError());
            return false;
        }
        windows.push_back(window);
    }
    gameWindow = windows[0];
    context = createGlContext(gameWindow);
    if (!context) return false;
    useKeyboardKeyNames();
    settings.loadSchema();
    view.settings = &settings;
    frameView.settings = &settings;
    setUpRenderer();
    loadFonts();
    return true;
}

}  // namespace

// Draw calls of one frame of `room` in play at 960 x 540, counted by the
// renderer (the frame before it loads the room's images).
uint64_t drawCallsOfRoom(uint8_t room, bool fog) {
    Level level;
    GameManager game(level);
    if (!enterRoomForPlayTest(game, room, fog)) return 0;
    game.pushHistory(NONE, false, nullptr);
    view.game = &game;
    view.screenState = SCREEN_PLAYING;
    useWindow(0);
    renderFrame(view);
    const uint64_t before = renderState.drawCalls;
    renderFrame(view);
    const uint64_t calls = renderState.drawCalls - before;
    glFinish();
    view.game = nullptr;
    return calls;
}

void printDrawCalls() {
    setPostProcessing(false);
    std::printf("draw calls per frame, the sample room (room %d): %llu, goal at most 64\n", INTRO_ROOM,
                static_cast<unsigned long long>(drawCallsOfRoom(INTRO_ROOM, false)));
    if (fileExists("build data/levels/" + std::to_string(WORLD_ROOM) + ".txt")) {
        std::printf("draw calls per frame, the world room (room %d, fogged): %llu, goal at most 64\n", WORLD_ROOM,
                    static_cast<unsigned long long>(drawCallsOfRoom(WORLD_ROOM, true)));
    } else {
        std::printf("draw calls per frame, the world room: not shipped yet\n");
    }
}

int main(int argc, char** argv) {
    if (!openWindows()) return 1;
    printDrawCalls();
    // The room is entered once the context exists, so its images are uploaded into it.
    static Level level;
    static GameManager game(level);
    bool world = fileExists("build data/levels/" + std::to_string(WORLD_ROOM) + ".txt");
    uint8_t room = world ? WORLD_ROOM : INTRO_ROOM;
    if (!enterRoomForPlayTest(game, room, world)) {
        std::fprintf(stderr, "frame_bench: room %d could not be read; run from the build folder\n", room);
        return 1;
    }
    game.pushHistory(NONE, false, nullptr);
    view.game = &game;
    view.screenState = SCREEN_PLAYING;
    std::printf("room %d%s\n", room, world ? " (the world room, fogged)" : " (the intro room)");

    std::vector<BaselineComparison> comparisons;
    for (size_t size = 0; size < std::size(SIZES); size++) {
        const std::string& name = SIZES[size].name;
        std::string baseline = "BM_ClearAndSwap/" + name;
        benchmark::RegisterBenchmark(baseline.c_str(), BM_ClearAndSwap, size)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        for (bool post : {false, true}) {
            std::string frame = "BM_Frame/" + name + (post ? "/post_on" : "/post_off");
            benchmark::RegisterBenchmark(frame.c_str(), BM_Frame, size, post)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
            comparisons.push_back({frame + "/real_time", baseline + "/real_time",
                                   "frame of room " + std::to_string(room) + " at " + name + ", post-processing " +
                                       (post ? "on" : "off") + ", against clear and swap",
                                   true});
        }
        const std::string frame = "BM_Frame/" + name;
        comparisons.push_back({frame + "/post_on/real_time", frame + "/post_off/real_time",
                               "post-processing's added cost at " + name + " (on minus off), against the frame without it",
                               true, frame + "/post_off/real_time"});
    }
    return runWithBaselines(argc, argv, comparisons);
}
