// The frame render on a real context, desktop core and ES 2.0 alike: a bright
// shape glows only with post-processing on while a picture without bright
// parts comes through unchanged, the accumulated bloom is replaced or averaged
// as its history demands, the dissolve covers the screen from 240 ms of its
// timer on, the debug thumbnails show the targets, and the logo is drawn
// straight to the screen, centred at its own size. A 1920 x 1200 window shows
// the scene, drawn at 2880 x 1620, in its letterboxed viewport.
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <lodepng.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "persistence/settings.h"
#include "render/frame_render.h"
#include "render/frame_view.h"
#include "render/render_state.h"
#include "render/shaders.h"
#include "render/game_window.h"
#include "render/texture_registry.h"
#include "support_code/gl_test_context.h"
#include "support_code/pictures.h"
#include "support_code/test_paths.h"

namespace {

using Rgba = std::array<int, 4>;
constexpr int WIDTH = 960;
constexpr int HEIGHT = 540;

// The whole picture of the bound framebuffer, top row first.
Picture readPicture() { return readBound(WIDTH, HEIGHT); }

// A flat rectangle in virtual pixels, drawn into whatever is bound.
void fillRect(float x, float y, float w, float h, float r, float g, float b) {
    pushShader();
    useShader("Color");
    setModelView(w / 540.0f, 0.0f, x / 540.0f, 0.0f, h / 540.0f, y / 540.0f);
    setShaderVariable(1, r);
    setShaderVariable(2, g);
    setShaderVariable(3, b);
    setShaderVariable(4, 1.0f);
    drawQuad();
    popShader();
}

// Black with a white 40 x 40 square in the middle.
void drawBrightSquare() {
    glClear(GL_COLOR_BUFFER_BIT);
    fillRect(460, 250, 40, 40, 1, 1, 1);
}

// Nothing near white: the menu colour, a grey and a dark blue.
void drawDullPicture() {
    glClear(GL_COLOR_BUFFER_BIT);
    fillRect(0, 0, 960, 540, BACKGROUND_RED, BACKGROUND_GREEN, BACKGROUND_BLUE);
    fillRect(100, 100, 300, 200, 0.5f, 0.5f, 0.5f);
    fillRect(600, 300, 200, 200, 0.1f, 0.1f, 0.4f);
}

SettingsTable testSettings;

void setSetting(const char* name, int32_t value) {
    testSettings.insert(name, Setting{SETTING_BOOL, value, 0, 0});
    frameView.settings = &testSettings;
}

// The test's context drawing into a window of another size for the life of
// the object; the game's window is the test's again afterwards.
class OtherWindow {
public:
    OtherWindow(int width, int height)
        : previous_(gameWindow),
          context_(SDL_GL_GetCurrentContext()),
          window_(SDL_CreateWindow("Runeglade test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        if (!window_) return;
        SDL_GL_MakeCurrent(window_, context_);
        gameWindow = window_;
    }
    ~OtherWindow() {
        if (!window_) return;
        SDL_GL_MakeCurrent(previous_, context_);
        gameWindow = previous_;
        SDL_DestroyWindow(window_);
    }
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;
    bool ok() const { return window_ != nullptr; }

private:
    SDL_Window* previous_;
    SDL_GLContext context_;
    SDL_Window* window_;
};

class FrameRenderGl : public testing::TestWithParam<GlApi> {
protected:
    void SetUp() override {
        gl_ = std::make_unique<GlTestContext>(GetParam());
        ASSERT_TRUE(gl_->ok()) << gl_->output();
        // The process registry outlives each test's context: give this
        // context its own upload of the images the frame render asks for.
        TextureRegistry local(TextureMode::Gl);
        *getTexture("blueNoise", false, false, true) = *local.get("blueNoise", false, false, true);
        *getTexture("logo", true, true, false) = *local.get("logo", true, true, false);
        frameView.screenState = SCREEN_STARTING;  // draws nothing: the tests lay out the scene themselves
        frameView.transitionTimer = 0.0f;
        setSetting("post processing", 1);
        setSetting("view offscreen textures", 0);
    }
    void TearDown() override {
        frameView.screenState = SCREEN_STARTING;
        frameView.transitionTimer = 0.0f;
        frameView.logoTimer = -1.0f;
        setSetting("post processing", 0);
        gl_.reset();
    }

    // Lays `draw` into the scene target when the frame will be post-processed,
    // otherwise onto the screen, then renders `frames` frames.
    void renderPicture(bool postProcessing, void (*draw)(), int frames = 1) {
        setSetting("post processing", postProcessing ? 1 : 0);
        if (postProcessing && renderState.targetsOk) {
            bindTarget(TARGET_SCENE);
        } else {
            bindScreen();
        }
        draw();
        for (int i = 0; i < frames; i++) renderFrame(frameView);
    }

    std::unique_ptr<GlTestContext> gl_;
};

}  // namespace

TEST_P(FrameRenderGl, BrightShapeGlowsOnlyWithPostProcessing) {
    struct Case {
        const char* name;
        bool setting, targetsOk, glows;
    };
    // Without complete targets everything goes straight to the screen, unbloomed.
    const Case cases[] = {
        {"post-processing on", true, true, true},
        {"post-processing off", false, true, false},
        {"post-processing on, targets incomplete", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderState.targetsOk = c.targetsOk;
        renderPicture(c.setting, drawBrightSquare, 4);
        EXPECT_EQ(readPixel(480, 270, HEIGHT), (Rgba{255, 255, 255, 255}));
        // Just outside the square, right and below; far away stays black.
        for (auto [x, y] : {std::pair{503, 270}, std::pair{480, 293}}) {
            Rgba beside = readPixel(x, y, HEIGHT);
            if (c.glows) {
                EXPECT_GE(beside[0], 40) << x << ", " << y;
            } else {
                EXPECT_EQ(beside[0], 0) << x << ", " << y;
            }
        }
        EXPECT_EQ(readPixel(100, 100, HEIGHT), (Rgba{0, 0, 0, 255}));
        EXPECT_EQ(renderState.bloomHistoryInvalid, !c.glows);
    }
    renderState.targetsOk = true;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_P(FrameRenderGl, PictureWithoutBrightPartsPassesUnchanged) {
    renderPicture(true, drawDullPicture, 3);
    Picture shown = readPicture();
    bindTarget(TARGET_SCENE);
    Picture scene = readPicture();
    int worst = 0;
    for (int y = 0; y < HEIGHT; y++) {
        for (int x = 0; x < WIDTH; x++) {
            for (int k = 0; k < 3; k++) worst = std::max(worst, std::abs(shown.at(x, y)[k] - scene.at(x, y)[k]));
        }
    }
    EXPECT_LE(worst, 1);
    EXPECT_EQ(shown.at(200, 200)[0], 128);
}

TEST_P(FrameRenderGl, LargerTargetsAreShownInTheLetterboxedViewport) {
    // 1920 x 1200: the scene is drawn at 2880 x 1620 and shown 1920 x 1080 at y = 60.
    OtherWindow tall(1920, 1200);
    ASSERT_TRUE(tall.ok());
    applyDisplayMode(true);
    ASSERT_EQ(renderState.display.offscreenWidth, 2880u);
    ASSERT_EQ(renderState.display.viewportY, 60);
    bindScreen();
    glViewport(0, 0, 1920, 1200);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    renderPicture(true, drawBrightSquare, 2);
    auto at = [](int x, int y) { return readPixel(x, y, 1200); };
    EXPECT_EQ(at(960, 600), (Rgba{255, 255, 255, 255}));  // the square's middle, twice the virtual size
    EXPECT_EQ(at(930, 570), (Rgba{255, 255, 255, 255}));
    EXPECT_GT(at(1004, 600)[0], 40);                      // its glow
    EXPECT_EQ(at(200, 200), (Rgba{0, 0, 0, 255}));        // the picture's black
    EXPECT_EQ(at(960, 30), (Rgba{0, 0, 255, 255}));       // the bars keep what they had
    EXPECT_EQ(at(960, 1170), (Rgba{0, 0, 255, 255}));
}

TEST_P(FrameRenderGl, AccumulatedBloomIsReplacedWhenInvalidOtherwiseAveraged) {
    auto bloomAtSquare = [] {
        // The bloom's target is half the scene's size.
        bindTarget(TARGET_BLOOM);
        Rgba bloom = readPixel(240, 135, HEIGHT / 2);
        bindScreen();
        return bloom;
    };
    // The first frame after the targets were built replaces the history.
    EXPECT_TRUE(renderState.bloomHistoryInvalid);
    renderPicture(true, drawBrightSquare);
    EXPECT_FALSE(renderState.bloomHistoryInvalid);
    Rgba first = bloomAtSquare();
    EXPECT_GT(first[0], 200);
    EXPECT_EQ(first[3], 255);

    // A dark frame halves it, keeping the history's alpha.
    renderPicture(true, [] { glClear(GL_COLOR_BUFFER_BIT); });
    Rgba halved = bloomAtSquare();
    EXPECT_NEAR(halved[0], first[0] / 2, 2);
    EXPECT_EQ(halved[3], 255);

    // A frame without post-processing invalidates it; the next dark frame
    // then replaces it outright.
    renderPicture(false, [] {});
    EXPECT_TRUE(renderState.bloomHistoryInvalid);
    renderPicture(true, [] { glClear(GL_COLOR_BUFFER_BIT); });
    EXPECT_EQ(bloomAtSquare(), (Rgba{0, 0, 0, 255}));

    // The logo is never post-processed, so it invalidates the history too.
    setSetting("post processing", 1);
    frameView.screenState = SCREEN_LOGO;
    frameView.logoTimer = 0.0f;
    renderFrame(frameView);
    EXPECT_TRUE(renderState.bloomHistoryInvalid);
}

TEST_P(FrameRenderGl, DissolveCoversFullyFrom240Milliseconds) {
    auto drawWhite = [] { fillRect(0, 0, 960, 540, 1, 1, 1); };
    struct Case {
        float timer;
        bool postProcessing;
        double coverLow, coverHigh;  // share of the screen turned black
        bool targetsOk = true;
    };
    const Case cases[] = {
        {300.0f, false, 1.0, 1.0},   {300.0f, true, 1.0, 1.0},  {240.0f, false, 1.0, 1.0},
        {240.0f, true, 1.0, 1.0},    {240.0f, true, 1.0, 1.0, false},  // drawn on the screen without targets
        {120.0f, false, 0.48, 0.52}, {30.0f, true, 0.11, 0.14}, {0.0f, false, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timer << " ms, post-processing " << c.postProcessing << ", targets "
                                        << c.targetsOk);
        frameView.transitionTimer = c.timer;
        renderState.targetsOk = c.targetsOk;
        renderPicture(c.postProcessing, drawWhite);
        Picture shown = readPicture();
        int covered = 0;
        bool repeatsEvery64 = true;
        for (int y = 0; y < HEIGHT; y++) {
            for (int x = 0; x < WIDTH; x++) {
                bool black = shown.at(x, y)[0] < 128;
                covered += black ? 1 : 0;
                // One noise texel per virtual pixel: the 64-pixel noise tiles the screen.
                if (x + 64 < WIDTH && black != (shown.at(x + 64, y)[0] < 128)) repeatsEvery64 = false;
            }
        }
        double share = static_cast<double>(covered) / (WIDTH * HEIGHT);
        EXPECT_GE(share, c.coverLow);
        EXPECT_LE(share, c.coverHigh);
        EXPECT_TRUE(repeatsEvery64);
    }
    renderState.targetsOk = true;
}

TEST_P(FrameRenderGl, ThumbnailsShowTheTargetsInARowAtTheTopLeft) {
    setSetting("view offscreen textures", 1);
    // Whatever program the screen leaves current, the thumbnails show textures.
    useShader("Color");
    // Red top-left quarter on blue: nothing bright, so the bloom targets stay black.
    renderPicture(true, [] {
        fillRect(0, 0, 960, 540, 0, 0, 1);
        fillRect(0, 0, 480, 270, 1, 0, 0);
    });
    EXPECT_EQ(readPixel(50, 28, HEIGHT), (Rgba{255, 0, 0, 255}));   // the scene, upright, in the first thumbnail
    EXPECT_EQ(readPixel(150, 84, HEIGHT), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(readPixel(700, 56, HEIGHT), (Rgba{0, 0, 0, 255}));    // the threshold target, last in the row
    EXPECT_EQ(readPixel(150, 200, HEIGHT), (Rgba{255, 0, 0, 255}));  // below the row, the picture itself
    EXPECT_EQ(readPixel(900, 56, HEIGHT), (Rgba{0, 0, 255, 255}));
}

TEST_P(FrameRenderGl, LogoIsCentredAtItsOwnSizeAndFadesIn) {
    std::vector<unsigned char> logo;
    unsigned w = 0, h = 0;
    ASSERT_EQ(lodepng::decode(logo, w, h, runtimePath("images/logo.png")), 0u);
    frameView.screenState = SCREEN_LOGO;

    // At rest, the screen shows the image pixel for pixel in the middle.
    frameView.logoTimer = 1000.0f;
    bindScreen();
    renderFrame(frameView);
    Picture shown = readPicture();
    int left = (WIDTH - static_cast<int>(w)) / 2, top = (HEIGHT - static_cast<int>(h)) / 2;
    int opaque = 0, wrong = 0;
    for (unsigned y = 0; y < h; y++) {
        for (unsigned x = 0; x < w; x++) {
            const unsigned char* p = &logo[(y * w + x) * 4];
            if (p[3] != 255) continue;
            opaque++;
            Rgba seen = shown.at(left + static_cast<int>(x), top + static_cast<int>(y));
            for (int k = 0; k < 3; k++) wrong += std::abs(seen[k] - p[k]) > 2 ? 1 : 0;
        }
    }
    EXPECT_GT(opaque, 1000);
    EXPECT_LT(wrong, opaque / 100);

    // At the start it is fully clear: the screen is black whatever it held before.
    frameView.logoTimer = 0.0f;
    bindScreen();
    fillRect(0, 0, 960, 540, 1, 1, 1);
    renderFrame(frameView);
    Picture start = readPicture();
    int lit = 0;
    for (int y = 0; y < HEIGHT; y++)
        for (int x = 0; x < WIDTH; x++) lit += start.at(x, y)[0] != 0 ? 1 : 0;
    EXPECT_EQ(lit, 0);
}

INSTANTIATE_TEST_SUITE_P(Apis, FrameRenderGl, testing::Values(GlApi::Core30, GlApi::Es20),
                         [](const testing::TestParamInfo<GlApi>& info) {
                             return info.param == GlApi::Core30 ? "Core30" : "Es20";
                         });
