/*
 * Builds RGBA pictures, top row first at 4 bytes a pixel, from PNG files, from the bound GL
 * framebuffer and from simulator screenshots. The framebuffer readers call flushSprites before
 * reading and turn GL's bottom-first rows into top-first order. The simulator path runs the tool
 * on a prepared data folder and decodes the PNG file that the tool wrote.
 */
#include "support_code/pictures.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <lodepng.h>

#include <algorithm>
#include <filesystem>

#include "render/render_state.h"
#include "support_code/room_maps.h"
#include "support_code/run_tool.h"
#include "support_code/test_paths.h"

Picture loadPicture(const std::string& path) {
    Picture picture;
    // A file that fails to decode records a test failure naming the path, but the function still
    // returns instead of stopping the test.
    EXPECT_EQ(lodepng::decode(picture.pixels, picture.width, picture.height, path), 0u) << path;
    return picture;
}

Picture gameImage(const std::string& name) { return loadPicture(runtimePath("images/" + name + ".png")); }

Picture readBound(unsigned width, unsigned height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    // The size is widened to size_t before multiplying, so width * height * 4 is not computed in
    // unsigned arithmetic.
    std::vector<unsigned char> raw(static_cast<size_t>(picture.width) * picture.height * 4);
    flushSprites();
    // Rows are packed with no padding, which matches the width * 4 row stride that the copy loop
    // below relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(picture.width), static_cast<GLsizei>(picture.height), GL_RGBA,
                 GL_UNSIGNED_BYTE, raw.data());
    // GL hands the bottom row first.
    picture.pixels.resize(raw.size());
    const size_t row = static_cast<size_t>(picture.width) * 4;
    for (unsigned y = 0; y < picture.height; y++)
        std::copy_n(&raw[(picture.height - 1 - y) * row], row, &picture.pixels[y * row]);
    return picture;
}

Picture readScene() { return readBound(renderState.display.offscreenWidth, renderState.display.offscreenHeight); }

std::array<int, 4> readPixel(int x, int y, int height) {
    // A negative height stands for the off-screen target's height. GL counts rows up from the
    // bottom, so row y from the top is GL row height - 1 - y: row 0 of a 540-row target is GL row
    // 539.
    if (height < 0) height = static_cast<int>(renderState.display.offscreenHeight);
    unsigned char p[4] = {};
    flushSprites();
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

void linkDrawingData(const TempDataFolder& data) {
    // Images and shaders are linked, not copied. The shader list is copied into "build data", a
    // folder the TempDataFolder constructor already creates.
    std::filesystem::create_directory_symlink(runtimePath("images"), data.path() / "images");
    std::filesystem::create_directory_symlink(runtimePath("shaders"), data.path() / "shaders");
    std::filesystem::copy_file(runtimePath("build data/shaderlist.txt"), data.path() / "build data" / "shaderlist.txt");
}

Picture simulatorScreenshot(const TempDataFolder& data, std::vector<std::string> arguments, const std::string& file) {
    // The screenshot request goes after the caller's own arguments.
    arguments.insert(arguments.end(), {"--screenshot", file});
    const std::string errors = (data.path() / "errors.txt").string();
    ToolRun run = runTool(runtimePath("runeglade-sim"), arguments, data.path().string(), errors);
    // A failed run fails the test and shows the tool's output, but the file is still loaded and
    // returned.
    EXPECT_EQ(run.status, 0) << run.output;
    return loadPicture(file);
}
