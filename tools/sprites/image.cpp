/*
 * Implements blending, drawing, block copying, mirroring, flipping, nearest-neighbour scaling and
 * PNG encoding, writing and reading through lodepng. drawOver and copyBlock skip every pixel
 * outside either image, so images may be placed partly off the canvas.
 */
#include "image.h"

#include <lodepng.h>

Image::Image(int w, int h, Rgba fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

Rgba blendOver(Rgba bottom, Rgba top) {
    // An opaque top replaces the bottom. A transparent bottom takes the top, except that a fully
    // transparent top keeps the bottom as it is.
    if (top.a == 255 || bottom.a == 0) return top.a == 0 ? bottom : top;
    if (top.a == 0) return bottom;
    // Integer arithmetic keeps the output identical on every platform.
    const int ta = top.a, ba = bottom.a * (255 - ta) / 255;
    const int outA = ta + ba;
    // Adding outA / 2 rounds to nearest. outA is at least 1 here, because ta is above zero.
    auto channel = [&](int t, int b) { return static_cast<uint8_t>((t * ta + b * ba + outA / 2) / outA); };
    return {channel(top.r, bottom.r), channel(top.g, bottom.g), channel(top.b, bottom.b), static_cast<uint8_t>(outA)};
}

void drawOver(Image& dst, const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        for (int sx = 0; sx < src.width; ++sx) {
            const int dx = x + sx, dy = y + sy;
            if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
            dst.at(dx, dy) = blendOver(dst.at(dx, dy), src.at(sx, sy));
        }
    }
}

void copyBlock(Image& dst, int dx, int dy, const Image& src, int sx, int sy, int w, int h) {
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int fx = sx + i, fy = sy + j, tx = dx + i, ty = dy + j;
            if (fx < 0 || fy < 0 || fx >= src.width || fy >= src.height) continue;
            if (tx < 0 || ty < 0 || tx >= dst.width || ty >= dst.height) continue;
            dst.at(tx, ty) = src.at(fx, fy);
        }
    }
}

Image mirrored(const Image& image) {
    Image out(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) out.at(x, y) = image.at(image.width - 1 - x, y);
    return out;
}

Image flipped(const Image& image) {
    Image out(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) out.at(x, y) = image.at(x, image.height - 1 - y);
    return out;
}

Image scaled(const Image& image, int factor) {
    Image out(image.width * factor, image.height * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.at(x, y) = image.at(x / factor, y / factor);
    return out;
}

std::vector<unsigned char> encodePng(const Image& image) {
    std::vector<unsigned char> raw;
    raw.reserve(image.pixels.size() * 4);
    for (const Rgba& p : image.pixels) raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
    std::vector<unsigned char> png;
    lodepng::State state;
    state.info_raw.colortype = LCT_RGBA;
    state.info_raw.bitdepth = 8;
    // Always store RGBA so every reader sees the same channels; no time stamp is written.
    state.info_png.color.colortype = LCT_RGBA;
    state.info_png.color.bitdepth = 8;
    // With auto_convert off, lodepng keeps the colour type given above instead of picking a
    // smaller one.
    state.encoder.auto_convert = 0;
    // A failed encode yields an empty buffer, which writePng reports as an error.
    if (lodepng::encode(png, raw, image.width, image.height, state) != 0) png.clear();
    return png;
}

std::string writePng(const std::string& path, const Image& image) {
    const std::vector<unsigned char> png = encodePng(image);
    if (png.empty()) return "could not encode the image";
    const unsigned error = lodepng::save_file(png, path);
    return error ? lodepng_error_text(error) : std::string();
}

bool readPng(const std::string& path, Image& image) {
    std::vector<unsigned char> raw;
    unsigned w = 0, h = 0;
    // The default decode gives RGBA at 8 bits, four bytes per pixel, as the loop below reads it.
    if (lodepng::decode(raw, w, h, path) != 0) return false;
    // `image` is only replaced once decoding has succeeded.
    image = Image(static_cast<int>(w), static_cast<int>(h));
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = {raw[i * 4], raw[i * 4 + 1], raw[i * 4 + 2], raw[i * 4 + 3]};
    return true;
}
