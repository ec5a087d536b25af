// One GL texture shared by many small images, so that sprites drawn one after
// another keep the same binding and go into one batched draw. Images are
// packed on shelves, each with a one-texel border that repeats its edge
// texels, so sampling at the image's edge gives what clamping to the edge of
// a texture of its own would give, with nearest and with linear filtering.
// Space is never given back: only images kept for the whole run belong here.
#pragma once

#include <cstdint>

class SpriteAtlas {
public:
    // Side of the square atlas texture in texels; a power of two, so every
    // image's offset and scale in texture units are exact.
    static constexpr uint32_t SIZE = 1024;
    // Larger images keep a texture of their own.
    static constexpr uint32_t LARGEST_IMAGE = 64;

    explicit SpriteAtlas(bool linear) : linear_(linear) {}

    // Copies a width x height RGBA image into the atlas (making its texture on
    // first use). On success returns true with the GL texture and the image's
    // rectangle in texture units (offset x, y, scale x, y); false when the
    // image is too large or the atlas is full.
    bool add(const unsigned char* pixels, uint32_t width, uint32_t height, uint32_t& texture, float rect[4]);
    // Forgets the texture and every placement without touching GL (a new
    // context does not own the old texture name).
    void forget();

private:
    bool linear_;
    uint32_t texture_ = 0;
    uint32_t shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};
