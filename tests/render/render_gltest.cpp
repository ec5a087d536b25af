// The render context on a real GL context, desktop core and ES 2.0 alike:
// every program builds silently, and a sprite drawn through "Tile" at half
// resolution into a render target shows exactly the quarter asked for.
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <lodepng.h>

#include <array>
#include <string>
#include <vector>

#include "render/render_state.h"
#include "render/shaders.h"
#include "render/texture_registry.h"
#include "support_code/gl_test_context.h"
#include "support_code/pictures.h"
#include "support_code/temp_working_folder.h"

namespace {

// Each name here must come back from shaderProgram as a nonzero, linked program on both Core30 and
// Es20, so any name added must build under both APIs.
const char* const PROGRAMS[] = {"Default",   "Tile",           "Color",     "Text",  "Recolor", "Particle",
                                "Silhouette", "Bee", "BloomThreshold", "BloomBlur", "Bloom", "Transition"};

using Rgba = std::array<int, 4>;

// A 4 x 4 sprite whose quarters are red, green (top right), blue (bottom
// left) and white.
const Rgba TOP_LEFT{255, 0, 0, 255}, TOP_RIGHT{0, 255, 0, 255}, BOTTOM_LEFT{0, 0, 255, 255},
    BOTTOM_RIGHT{255, 255, 255, 255};

// Pixels are written row by row from the top, four RGBA bytes each, and saved as
// images/test/quarters.png, the file the registry name "test/quarters" reads.
void writeQuarterSprite(const TempWorkingFolder& folder) {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 4; y++) {
        for (int x = 0; x < 4; x++) {
            // Rows 0–1 are the top half and columns 0–1 the left half, so pixel (3, 1) is
            // TOP_RIGHT green and (0, 2) is BOTTOM_LEFT blue.
            const Rgba& colour = y < 2 ? (x < 2 ? TOP_LEFT : TOP_RIGHT) : (x < 2 ? BOTTOM_LEFT : BOTTOM_RIGHT);
            pixels.insert(pixels.end(), colour.begin(), colour.end());
        }
    }
    std::vector<unsigned char> png;
    // An ASSERT in a void helper returns only from the helper, so the test goes on; the later
    // check that loaded is 1 then catches an unwritten sprite.
    ASSERT_EQ(lodepng::encode(png, pixels, 4, 4), 0u);
    folder.write("images/test/quarters.png", std::string(png.begin(), png.end()));
}

// The suite is instantiated below for Core30 and Es20, so every test runs once per API.
class RenderGl : public testing::TestWithParam<GlApi> {};

}  // namespace

TEST_P(RenderGl, ContextAndEveryProgramBuildSilently) {
    GlTestContext gl(GetParam());
    ASSERT_TRUE(gl.ok()) << gl.output();
    // Set-up prints the version line and nothing else.
    EXPECT_EQ(gl.output().rfind("OpenGL version: ", 0), 0u) << gl.output();
    // The only newline is the last character, so the output is exactly one line.
    EXPECT_EQ(gl.output().find('\n'), gl.output().size() - 1) << gl.output();
    // This echoes the version line into the test log.
    std::printf("%s", gl.output().c_str());
    // The ES flag must be set exactly when the context is ES 2.0.
    EXPECT_EQ(renderState.esContext, GetParam() == GlApi::Es20);

    for (const char* name : PROGRAMS) {
        uint32_t program = shaderProgram(name);
        ASSERT_NE(program, 0u) << name;
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE) << name;
    }
    // Looking every program up by name must leave Default as the current program.
    EXPECT_EQ(renderState.currentProgram, shaderProgram("Default"));
    EXPECT_TRUE(renderState.targetsOk);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_P(RenderGl, TileShowsTheQuarterOfItsCell) {
    GlTestContext gl(GetParam());
    ASSERT_TRUE(gl.ok()) << gl.output();
    TempWorkingFolder folder;
    writeQuarterSprite(folder);
    TextureRegistry registry(TextureMode::Gl);
    // If the sprite had not loaded, drawTexture would draw nothing and every colour check below
    // would fail for the wrong reason.
    TextureRecord* sprite = registry.get("test/quarters", false, false, false);
    ASSERT_EQ(sprite->loaded, 1u);

    struct Case {
        float offsetX, offsetY, scaleX;
        Rgba left, right;  // colours of the left and right half of the screen
    };
    // One cell over the whole screen (scale 0.5), or a run of two cells
    // starting at an odd column (scale 1), which wraps to the left half.
    const Case cases[] = {
        {0.0f, 0.0f, 0.5f, TOP_LEFT, TOP_LEFT},
        {0.5f, 0.0f, 0.5f, TOP_RIGHT, TOP_RIGHT},
        {0.0f, 0.5f, 0.5f, BOTTOM_LEFT, BOTTOM_LEFT},
        {0.5f, 0.5f, 0.5f, BOTTOM_RIGHT, BOTTOM_RIGHT},
        {0.5f, 0.0f, 1.0f, TOP_RIGHT, TOP_LEFT},
    };
    // The scene target is 960 x 540; readPixel reads from the bound target.
    bindTarget(TARGET_SCENE);
    useShader("Tile");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offsetX << ", " << c.offsetY << " scale " << c.scaleX);
        glClear(GL_COLOR_BUFFER_BIT);
        // The unit quad is stretched 16/9 wide and 1 tall, which covers the whole target, so
        // columns 10 to 950 and rows 5 to 534 all lie on the sprite.
        setModelView(16.0f / 9.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
        // Variables 1 and 2 are the sprite offset and 3 the horizontal extent. Variable 4 stays
        // 0.5 in every case, so the bottom-quarter cases fill the full height with one colour.
        setShaderVariable(1, c.offsetX);
        setShaderVariable(2, c.offsetY);
        setShaderVariable(3, c.scaleX);
        setShaderVariable(4, 0.5f);
        drawTexture(sprite);
        // Rows near the top, middle and bottom are checked. Columns 470 and 490 straddle x = 480,
        // where the two-cell case switches colour, and 10 and 950 sit near the edges.
        for (int y : {5, 270, 534}) {
            EXPECT_EQ(readPixel(10, y), c.left) << "y " << y;
            EXPECT_EQ(readPixel(470, y), c.left) << "y " << y;
            EXPECT_EQ(readPixel(490, y), c.right) << "y " << y;
            EXPECT_EQ(readPixel(950, y), c.right) << "y " << y;
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_P(RenderGl, UnloadedTextureDrawsNothing) {
    GlTestContext gl(GetParam());
    ASSERT_TRUE(gl.ok()) << gl.output();
    TempWorkingFolder folder;
    TextureRegistry registry(TextureMode::Gl);
    // This swallows the registry's message about the missing image.
    testing::internal::CaptureStdout();
    TextureRecord* missing = registry.get("test/missing", false, false, false);
    testing::internal::GetCapturedStdout();

    bindTarget(TARGET_SCENE);
    useShader("Color");
    // With a blue background, any painting by the skipped draw would show.
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    setModelView(16.0f / 9.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    // All four variables at 1 make the Color program paint white, as drawQuad shows below.
    for (int i = 1; i <= 4; i++) setShaderVariable(i, 1.0f);
    // A record that is not loaded must neither paint nor change the texture bound on unit 0.
    uint32_t bound = renderState.boundTexture[0];
    drawTexture(missing);
    EXPECT_EQ(readPixel(480, 270), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(renderState.boundTexture[0], bound);
    // This proves the program and view do paint, so the blue above comes from the skipped draw and
    // not from a broken set-up.
    drawQuad();
    EXPECT_EQ(readPixel(480, 270), (Rgba{255, 255, 255, 255}));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Apis, RenderGl, testing::Values(GlApi::Core30, GlApi::Es20),
                         [](const testing::TestParamInfo<GlApi>& info) {
                             // This name becomes the suffix of each test name, e.g.
                             // Apis/RenderGl.TileShowsTheQuarterOfItsCell/Es20.
                             return info.param == GlApi::Core30 ? "Core30" : "Es20";
                         });
