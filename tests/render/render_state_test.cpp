// The render state's stacks and matrix operations, which need no GL context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "render/render_state.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Where the model-view matrix puts a local point.
void apply(float u, float v, float& x, float& y) {
    // The model-view is read as a 2 x 3 affine matrix in row order: the first row gives x and the
    // second gives y.
    const float* m = renderState.modelView;
    x = m[0] * u + m[1] * v + m[2];
    y = m[3] * u + m[4] * v + m[5];
}

}  // namespace

TEST(RenderState, ViewStackRefusesTheSeventeenthPush) {
    // The state is global, so each test resets it so that it does not depend on the order of
    // earlier tests.
    renderState = RenderState{};
    // Sixteen pushes fill the stack, and each saved matrix has its own m[0] = i, so the pop below
    // can tell which one it got.
    for (int i = 0; i < 16; i++) {
        setModelView(static_cast<float>(i), 0, 0, 0, 1, 0);
        pushView();
    }
    float saved[16][6];
    std::memcpy(saved, renderState.viewStack, sizeof(saved));
    setModelView(99, 0, 0, 0, 1, 0);
    CaptureStdout();
    pushView();
    EXPECT_EQ(GetCapturedStdout(), "Error! view stack exceeded capacity!\n");
    EXPECT_EQ(renderState.viewCount, 16u);
    // A refused push must leave every saved entry untouched.
    EXPECT_EQ(std::memcmp(saved, renderState.viewStack, sizeof(saved)), 0);

    popView();
    // The pop restores the last saved matrix, the one with m[0] = 15.
    EXPECT_EQ(renderState.modelView[0], 15.0f);
    resetViewStack();
    CaptureStdout();
    popView();
    EXPECT_EQ(GetCapturedStdout(), "Error! view stack underflow!\n");
    // Popping an empty stack prints an error and leaves the current matrix as it was.
    EXPECT_EQ(renderState.modelView[0], 15.0f);
}

TEST(RenderState, ShaderStackCapacity) {
    renderState = RenderState{};
    for (uint32_t i = 0; i < 8; i++) pushShader();
    CaptureStdout();
    pushShader();
    EXPECT_EQ(GetCapturedStdout(), "Error! shader stack exceeded capacity!\n");
    EXPECT_EQ(renderState.shaderCount, 8u);
    // Forcing the count to 0 makes the next pop unmatched.
    renderState.shaderCount = 0;
    CaptureStdout();
    popShader();  // unmatched: nothing happens, nothing is read
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(renderState.shaderCount, 0u);
}

TEST(RenderState, MatrixOperationsWorkInTheLocalFrame) {
    renderState = RenderState{};
    setModelView(2, 0, 10, 0, 4, 20);
    // One local unit along each axis moves the origin by the scales: (10 + 2, 20 + 4) = (12, 24).
    translateLocal(1, 1);
    float x, y;
    apply(0, 0, x, y);
    EXPECT_FLOAT_EQ(x, 12);
    EXPECT_FLOAT_EQ(y, 24);

    // Scaling and turning keep the square's centre where it was.
    float cx, cy;
    apply(0.5f, 0.5f, cx, cy);
    scaleAboutCentre(0.5f, -1);
    apply(0.5f, 0.5f, x, y);
    EXPECT_FLOAT_EQ(x, cx);
    EXPECT_FLOAT_EQ(y, cy);
    // Corner (1, 1) lies half a local unit from the centre. In x that is 0.5 × 2 × 0.5 = 0.5; in y
    // it is 0.5 × 4 × −1 = −2, flipped upwards.
    apply(1, 1, x, y);
    EXPECT_FLOAT_EQ(x, cx + 0.5f);
    EXPECT_FLOAT_EQ(y, cy - 2);

    setModelView(1, 0, 0, 0, 1, 0);
    // This is about a quarter turn, π/2.
    rotateAboutCentre(1.5707964f);
    apply(0.5f, 0.5f, x, y);
    EXPECT_NEAR(x, 0.5f, 1e-6);
    EXPECT_NEAR(y, 0.5f, 1e-6);
    apply(1, 0.5f, x, y);  // the local x axis now points down the screen
    EXPECT_NEAR(x, 0.5f, 1e-6);
    EXPECT_NEAR(y, 1.0f, 1e-6);
}
