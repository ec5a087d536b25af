// The shader list's directives and the build's diagnostics, with list files
// and sources of the test's own: each fragment stage paints its own colour,
// so a draw shows which stage a program was built from.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "render/render_state.h"
#include "render/shaders.h"
#include "support_code/gl_test_context.h"
#include "support_code/temp_working_folder.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// This vertex stage is shared by every test program: worldPosition goes through the two projection
// rows as a 2 x 3 affine map, and depth is fixed at 0.
const char* const VERTEX = R"(ATTRIBUTE vec2 worldPosition;
uniform vec3 projection[2];
void main() {
    vec3 w = vec3(worldPosition, 1.0);
    gl_Position = vec4(dot(projection[0], w), dot(projection[1], w), 0.0, 1.0);
}
)";

// This makes a fragment stage that paints one constant colour, so the drawn colour names the stage
// used.
std::string paint(const char* colour) { return std::string("void main() { fragColor = vec4(") + colour + "); }\n"; }

using Rgba = std::array<unsigned char, 4>;

// Draws the whole screen with the current program and reads its centre.
Rgba drawnColour() {
    bindScreen();
    glClear(GL_COLOR_BUFFER_BIT);
    setModelView(16.0f / 9.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    drawQuad();
    // The sprites are flushed before the read, so nothing drawn is still pending when the pixel is
    // read.
    flushSprites();
    Rgba pixel{};
    // (480, 270) is the centre of the 960 x 540 screen.
    glReadPixels(480, 270, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

}  // namespace

TEST(ShaderList, DirectivesChooseTheDefaultStages) {
    GlTestContext gl(GlApi::Core30);
    ASSERT_TRUE(gl.ok()) << gl.output();
    TempWorkingFolder folder;
    folder.write("shaders/Defaultvertex.glsl", VERTEX);
    folder.write("shaders/Defaultfragment.glsl", paint("1.0, 0.0, 0.0, 1.0"));
    folder.write("shaders/Tilefragment.glsl", paint("0.0, 1.0, 0.0, 1.0"));
    folder.write("shaders/Textvertex.glsl", VERTEX);
    folder.write("shaders/Textfragment.glsl", paint("0.0, 0.0, 1.0, 1.0"));
    // No source of "Tile" vertex or of "Copy" exists: reading one would print.
    folder.write("build data/shaderlist.txt", "Default\n\n#defVertex\nTile\nText\n#defFrag\n#defVertex\nCopy\n#defFrag\n");

    CaptureStdout();
    loadShaderList();
    // Silence means no missing source was read and nothing failed to compile or link.
    EXPECT_EQ(GetCapturedStdout(), "");
    // After the list loads, Default is the current program.
    EXPECT_EQ(renderState.currentProgram, shaderProgram("Default"));

    struct Case {
        const char* program;
        Rgba colour;
    };
    const Case cases[] = {
        {"Default", {255, 0, 0, 255}},
        {"Tile", {0, 255, 0, 255}},
        {"Text", {0, 0, 255, 255}},
        {"Copy", {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        useShader(c.program);
        EXPECT_EQ(drawnColour(), c.colour) << c.program;
    }
}

TEST(ShaderList, FailuresArePrintedAndTheProgramStillRegistered) {
    GlTestContext gl(GlApi::Core30);
    ASSERT_TRUE(gl.ok()) << gl.output();
    TempWorkingFolder folder;
    folder.write("shaders/Defaultvertex.glsl", VERTEX);
    folder.write("shaders/Brokenfragment.glsl", "void main() { this is not glsl }\n");
    folder.write("build data/shaderlist.txt", "#defVertex\nBroken\n");

    CaptureStdout();
    loadShaderList();
    std::string output = GetCapturedStdout();
    // The fragment error comes first and the link error follows; a broken program still gets a
    // nonzero id.
    EXPECT_EQ(output.rfind("error in fragment shader in Broken : ", 0), 0u) << output;
    EXPECT_NE(output.find("error in linking shader in Broken : "), std::string::npos) << output;
    EXPECT_NE(shaderProgram("Broken"), 0u);
}

TEST(ShaderList, UnknownNameKeepsTheCurrentProgram) {
    // This runs on ES 2.0 to show the lookup failure is the same off the desktop API.
    GlTestContext gl(GlApi::Es20);
    ASSERT_TRUE(gl.ok()) << gl.output();
    uint32_t current = renderState.currentProgram;
    CaptureStdout();
    useShader("NoSuchProgram");
    EXPECT_EQ(GetCapturedStdout(), "Error: trying to use nonexistent shader NoSuchProgram\n");
    EXPECT_EQ(renderState.currentProgram, current);
}

TEST(ShaderList, SwitchingToTheCurrentProgramSkipsTheProjection) {
    GlTestContext gl(GlApi::Core30);
    ASSERT_TRUE(gl.ok()) << gl.output();
    useShader("Color");
    uint32_t color = renderState.currentProgram;
    // Spoil the uploaded projection; a real switch would send it again.
    float zero[6] = {};
    // Zeros written straight into the program's projection stand in for a stale upload.
    glUniform3fv(renderState.uniforms->projection, 2, zero);
    // Choosing the program that is already current must not upload again, so the zeros stay.
    useShader("Color");
    float uploaded[6] = {1, 1, 1, 1, 1, 1};
    glGetUniformfv(color, renderState.uniforms->projection, uploaded);
    EXPECT_EQ(uploaded[0], 0.0f);
    useShader("Default");
    // A real switch away and back uploads the true projection, whose first entry is 1.125.
    useShader("Color");
    glGetUniformfv(color, renderState.uniforms->projection, uploaded);
    EXPECT_EQ(uploaded[0], 1.125f);
}
