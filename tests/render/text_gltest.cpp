// Text and particles drawn through the real programs into a render target,
// with the generated glyph images: letters land where the layout puts them,
// in the caller's colour, mirrored glyphs are true mirror images, the wave
// lifts only the letters near its peak (and nothing when the setting is
// off), and particles are quarter-cell squares in their own colour.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "render/particle_drawing.h"
#include "game/particles.h"
#include "render/render_state.h"
#include "render/shaders.h"
#include "render/text.h"
#include "render/texture_registry.h"
#include "support_code/gl_test_context.h"
#include "support_code/pictures.h"

namespace {

using Rgba = std::array<int, 4>;

// The scene target (960 x 540 for the test window) read as ink.
struct Screen : Picture {
    // Red channel as ink coverage.
    int ink(int x, int y) const { return at(x, y)[0]; }
    // The topmost row with ink in columns [x0, x1), or -1.
    int topInk(int x0, int x1) const {
        for (int y = 0; y < static_cast<int>(height); ++y)
            for (int x = x0; x < x1; ++x)
                if (ink(x, y) > 128) return y;
        return -1;
    }
};

void setTextEffect(int value) {
    Setting setting;
    setting.type = SETTING_BOOL;
    setting.value = value;
    drawnSettings().insert("text effect", setting);
}

// Text `pixels` virtual pixels tall with its top-left corner at (x, y).
void placeText(float x, float y, float pixels) {
    setModelView(pixels / 540.0f, 0.0f, x / 540.0f, 0.0f, pixels / 540.0f, y / 540.0f);
}

class TextGl : public testing::TestWithParam<GlApi> {
protected:
    void SetUp() override {
        gl_ = std::make_unique<GlTestContext>(GetParam());
        ASSERT_TRUE(gl_->ok()) << gl_->output();
        ASSERT_EQ(renderState.display.offscreenWidth, 960u);
        loadFonts(registry_);
        bindTarget(TARGET_SCENE);
        glClear(GL_COLOR_BUFFER_BIT);
        useShader("Text");
        for (int i = 1; i <= 4; ++i) setShaderVariable(i, 1.0f);
    }
    void TearDown() override {
        glyphTable = GlyphTable{};
        gl_.reset();
    }
    static int glyphPixels(char c) { return glyphTable.glyph[static_cast<unsigned char>(c)]->width; }

    std::unique_ptr<GlTestContext> gl_;
    TextureRegistry registry_{TextureMode::Gl};
};

}  // namespace

TEST_P(TextGl, EveryGlyphImageLoadsFiftyPixelsTall) {
    for (int c = 33; c < 127; ++c) {
        const TextureRecord* glyph = glyphTable.glyph[c];
        if (!glyph) continue;
        EXPECT_EQ(glyph->loaded, 1u) << glyph->name;
        EXPECT_EQ(glyph->height, 50) << glyph->name;
        EXPECT_GT(glyph->width, 5) << glyph->name;
    }
}

TEST_P(TextGl, LettersSitInTheirLayoutBoxesInTheCallersColour) {
    // "I I" at the image's own size: the pen moves 0.9 of the image width,
    // then 0.8 line heights for the space.
    setShaderVariable(2, 0.5f);
    setShaderVariable(3, 0.0f);
    placeText(100.0f, 200.0f, 50.0f);
    drawText("I I", 0, 0.0f);
    const Screen picture{readScene()};

    const int w = glyphPixels('I');
    const int secondX = 100 + static_cast<int>(0.9 * w + 40.0);
    for (int left : {100, secondX}) {
        SCOPED_TRACE(left);
        // The stem is in the middle of the image, from cap height to the baseline.
        Rgba stem = picture.at(left + w / 2, 220);
        EXPECT_GE(stem[0], 250);
        EXPECT_NEAR(stem[1], 128, 3);
        EXPECT_EQ(stem[2], 0);
        EXPECT_EQ(picture.ink(left + 1, 220), 0);
        EXPECT_EQ(picture.ink(left + w / 2, 201), 0) << "air above the capitals";
        EXPECT_EQ(picture.ink(left + w / 2, 239), 0) << "and below the baseline";
    }
    // Nothing between the two letters, where the space is.
    for (int x = 100 + w; x < secondX; ++x) EXPECT_EQ(picture.ink(x, 220), 0) << x;
    // The width the layout reports matches the ink drawn.
    const double width = textWidth("I I", 50.0);
    EXPECT_NEAR(width, 0.9 * w * 2 + 40.0, 1e-9);
}

TEST_P(TextGl, MirroredGlyphIsTheMirrorImageOfItsPartner) {
    placeText(100.0f, 100.0f, 50.0f);
    drawText("(", 0, 0.0f);
    placeText(300.0f, 100.0f, 50.0f);
    drawText(")", 0, 0.0f);
    const Screen picture{readScene()};
    const int w = glyphPixels(')');
    int inked = 0;
    for (int y = 100; y < 150; ++y) {
        for (int x = 0; x < w; ++x) {
            const int left = picture.ink(100 + x, y), right = picture.ink(300 + w - 1 - x, y);
            EXPECT_NEAR(left, right, 2) << x << ", " << y;
            inked += left > 128;
        }
    }
    EXPECT_GT(inked, 50);
    // The opening parenthesis bulges left: more ink in the left half of its box.
    int leftHalf = 0, rightHalf = 0;
    for (int y = 100; y < 150; ++y)
        for (int x = 0; x < w; ++x) (x < w / 2 ? leftHalf : rightHalf) += picture.ink(100 + x, y);
    EXPECT_GT(leftHalf, rightHalf);
}

TEST_P(TextGl, WaveLiftsTheLettersNearItsPeakUnlessSwitchedOff) {
    const int w = glyphPixels('I');
    const auto letterTops = [&](int effect, float amplitude) {
        glClear(GL_COLOR_BUFFER_BIT);
        placeText(100.0f, 200.0f, 50.0f);
        drawText("IIIII", effect, amplitude);
        const Screen picture{readScene()};
        std::vector<int> tops;
        for (int i = 0; i < 5; ++i) {
            const int left = 100 + static_cast<int>(0.9 * w * i);
            tops.push_back(picture.topInk(left + w / 2 - 1, left + w / 2 + 2));
        }
        return tops;
    };
    frameView.clockNow = 600.0;  // the peak is on letter 2
    setTextEffect(1);
    const std::vector<int> flat = letterTops(0, 0.2f);
    for (int top : flat) EXPECT_EQ(top, flat[0]);
    const std::vector<int> waved = letterTops(1, 0.2f);
    EXPECT_EQ(waved[2], flat[2] - 10) << "lifted by the whole amplitude, 0.2 of 50 pixels";
    EXPECT_LT(waved[1], flat[1]);
    EXPECT_GT(waved[1], waved[2]);
    EXPECT_EQ(waved[0], flat[0]);
    EXPECT_EQ(waved[4], flat[4]);
    EXPECT_EQ(letterTops(1, 0.0f), flat) << "no amplitude, no wave";
    setTextEffect(0);
    EXPECT_EQ(letterTops(1, 0.2f), flat) << "the setting turns the wave off";
    frameView.clockNow = 0.0;
}

TEST_P(TextGl, ParticlesAreQuarterCellSquaresInTheirColour) {
    clearParticles();
    Particle& p = particlePool.slots[7];
    p.life = 10;
    p.x = 2.0;
    p.y = 3.0;
    p.r = 1.0f;
    p.g = 0.5f;
    p.b = 0.25f;
    const uint32_t text = renderState.currentProgram;
    // One board cell is 20 virtual pixels.
    setModelView(20.0f / 540.0f, 0.0f, 0.0f, 0.0f, 20.0f / 540.0f, 0.0f);
    drawParticles();
    EXPECT_EQ(renderState.currentProgram, text) << "the caller's program is restored";
    const Screen picture{readScene()};
    // Centred on (2.5, 3.5) cells = (50, 70) pixels, 5 pixels wide.
    EXPECT_EQ(picture.at(48, 68), (Rgba{255, 128, 64, 255}));
    EXPECT_EQ(picture.at(51, 71), (Rgba{255, 128, 64, 255}));
    for (auto [x, y] : {std::pair{46, 70}, {53, 70}, {50, 66}, {50, 73}}) EXPECT_EQ(picture.ink(x, y), 0) << x << ", " << y;

    // With no live particle nothing is drawn and no program is switched.
    clearParticles();
    useShader("Color");
    const uint32_t color = renderState.currentProgram;
    drawParticles();
    EXPECT_EQ(renderState.currentProgram, color);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Apis, TextGl, testing::Values(GlApi::Core30, GlApi::Es20),
                         [](const testing::TestParamInfo<GlApi>& info) {
                             return info.param == GlApi::Core30 ? "Core30" : "Es20";
                         });
