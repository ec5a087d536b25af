/*
 * Packs small RGBA images into one shared texture, left to right along shelves. `add` first pads
 * each image with a copy of its edge texels using `withBorder`. If the padded image does not fit
 * on the current shelf, a new shelf starts below it. The padded block is then uploaded at the
 * shelf cursor, and the image's inner rectangle is returned in texture units. The cursor fields
 * only grow until `forget` resets them together with the texture name.
 */
#include "render/sprite_atlas.h"

#include <epoxy/gl.h>

#include <vector>

#include "render/render_state.h"
#include "render/texture.h"

namespace {

// The image with a one-texel border copied from its edges.
std::vector<unsigned char> withBorder(const unsigned char* pixels, uint32_t width, uint32_t height) {
    const uint32_t w = width + 2, h = height + 2;
    std::vector<unsigned char> padded(static_cast<size_t>(w) * h * 4);
    for (uint32_t y = 0; y < h; y++) {
        // The first and last padded rows copy the image's first and last rows, and every other row
        // shifts back by one: for height 3, padded rows 0 to 4 read rows 0, 0, 1, 2, 2.
        const uint32_t sy = y == 0 ? 0 : (y == h - 1 ? height - 1 : y - 1);
        for (uint32_t x = 0; x < w; x++) {
            const uint32_t sx = x == 0 ? 0 : (x == w - 1 ? width - 1 : x - 1);
            for (int k = 0; k < 4; k++) padded[(static_cast<size_t>(y) * w + x) * 4 + k] = pixels[(sy * width + sx) * 4 + k];
        }
    }
    return padded;
}

}  // namespace

bool SpriteAtlas::add(const unsigned char* pixels, uint32_t width, uint32_t height, uint32_t& texture,
                      float rect[4]) {
    if (width == 0 || height == 0 || width > LARGEST_IMAGE || height > LARGEST_IMAGE) return false;
    const uint32_t w = width + 2, h = height + 2;
    // A shelf ends when the padded image would run past the right edge; the next shelf starts
    // below the tallest image placed on this one.
    if (shelfX_ + w > SIZE) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // When no shelf has room, the caller gets false and keeps a texture of its own.
    if (shelfY_ + h > SIZE) return false;

    // Batched quads still use the bindings this upload is about to change.
    flushSprites();
    if (texture_ == 0) {
        const std::vector<unsigned char> clear(static_cast<size_t>(SIZE) * SIZE * 4, 0);
        texture_ = createGlTexture(SIZE, SIZE, clear.data(), linear_, false);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    const std::vector<unsigned char> padded = withBorder(pixels, width, height);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(shelfX_), static_cast<GLint>(shelfY_),
                    static_cast<GLsizei>(w), static_cast<GLsizei>(h), GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The atlas was bound outside the binding cache, so the cache must not trust what it last
    // recorded.
    forgetTextureBindings();

    const float size = static_cast<float>(SIZE);
    // The rectangle skips the border: a 16 by 16 image placed at shelf position 0, 0 gets offset
    // 1/1024, 1/1024 and scale 16/1024, 16/1024.
    rect[0] = static_cast<float>(shelfX_ + 1) / size;
    rect[1] = static_cast<float>(shelfY_ + 1) / size;
    rect[2] = static_cast<float>(width) / size;
    rect[3] = static_cast<float>(height) / size;
    texture = texture_;
    shelfX_ += w;
    if (h > shelfHeight_) shelfHeight_ = h;
    return true;
}

void SpriteAtlas::forget() {
    texture_ = 0;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}
