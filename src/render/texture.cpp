#include <epoxy/gl.h>
#include <lodepng.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "render/render_state.h"
#include "render/texture.h"
#include "render/texture_registry.h"

void TextureRegistry::upload(TextureRecord& record, const unsigned char* pixels, bool linear, bool purgeable,
                             bool repeat) {
    // A repeating image wraps over its own texture; a purgeable one must be freeable.
    if (packSmallImages_ && !repeat && !purgeable) {
        SpriteAtlas& atlas = linear ? linearAtlas_ : nearestAtlas_;
        // If `add` refuses (image too large or atlas full), the image gets its own texture and
        // `spriteRect` keeps its whole-texture default.
        if (atlas.add(pixels, record.width, record.height, record.texture, record.spriteRect)) return;
    }
    record.texture = createGlTexture(record.width, record.height, pixels, linear, repeat);
}

TextureRecord TextureRegistry::load(const std::string& name, bool linear, bool purgeable, bool repeat) {
    TextureRecord record;
    record.name = name;
    if (mode_ == TextureMode::NamesOnly) {
        record.texture = nextStandIn_++;
        record.loaded = 1;
        return record;
    }

    std::string path = "images/" + name + ".png";
    unsigned char* pixels = nullptr;
    unsigned width = 0;
    unsigned height = 0;
    unsigned error = lodepng_decode32_file(&pixels, &width, &height, path.c_str());
    // A failed decode returns a record with `loaded` 0 and texture 0. `get` still stores it, so
    // later requests for that name get the failed record back without another attempt.
    if (error) {
        std::printf("lodepng error when decoding %s: %s\n", path.c_str(), lodepng_error_text(error));
        std::free(pixels);
        return record;
    }
    record.width = static_cast<uint16_t>(width);
    record.height = static_cast<uint16_t>(height);
    record.loaded = 1;
    record.opaque = 1;
    // Index 3 and every fourth byte after it is a texel's alpha; one value below 255 makes the
    // image not opaque.
    for (size_t i = 3; i < static_cast<size_t>(width) * height * 4; i += 4) {
        if (pixels[i] != 255) {
            record.opaque = 0;
            break;
        }
    }
    if (mode_ == TextureMode::DecodeOnly) {
        // Decode-only records have their real size and opacity but no GL texture.
        record.texture = nextStandIn_++;
    } else {
        upload(record, pixels, linear, purgeable, repeat);
    }
    std::free(pixels);
    return record;
}

TextureRecord* TextureRegistry::get(const std::string& name, bool linear, bool purgeable, bool repeat) {
    if (TextureRecord* existing = records_.lookup(name)) return existing;
    TextureRecord record = load(name, linear, purgeable, repeat);
    record.purgeable = purgeable ? 1 : 0;
    // Only purgeable loads count, so the eighth purgeable texture created triggers a purge.
    if (purgeable && ++purgeCounter_ >= PURGE_EVERY) {
        // Before the insert, so the new texture is never the purge's victim.
        purge();
        purgeCounter_ = 0;
    }
    return records_.insert(name, std::move(record));
}

void TextureRegistry::purge() {
    int total = 0;
    int deleted = 0;
    std::vector<std::string> victims;
    for (auto entry : records_) {
        total++;
        TextureRecord& record = entry.value;
        if (!record.purgeable) continue;
        // A record at age 0 is aged to 1 and kept. At the next purge, if still at age 1, it is
        // collected.
        if (record.age != 1) {
            record.age++;
        } else {
            // Names are gathered first and erased after the walk, so nothing is erased from
            // `records_` while it is being iterated.
            victims.emplace_back(entry.key);
        }
    }
    // One flush before any deletion draws batched quads that may still use a victim's texture.
    if (mode_ == TextureMode::Gl && !victims.empty()) flushSprites();
    for (const std::string& name : victims) {
        TextureRecord* record = records_.lookup(name);
        if (mode_ == TextureMode::Gl && record->texture != 0) glDeleteTextures(1, &record->texture);
        records_.erase(name);
        deleted++;
    }
    std::printf("Deleted %d of %d textures.\n", deleted, total);
}

std::string TextureRegistry::nameOf(uint32_t id) const {
    if (id == 0) return {};
    // Records in a shared atlas all carry the atlas's texture id, so the first such record in
    // iteration order is the one named.
    for (auto entry : records_) {
        if (entry.value.texture == id) return entry.value.name;
    }
    return {};
}

void TextureRegistry::forgetAll() {
    std::vector<std::string> names;
    for (auto entry : records_) names.emplace_back(entry.key);
    for (const std::string& name : names) records_.erase(name);
    purgeCounter_ = 0;
    // The atlases drop their texture names as well, so the next small image starts a fresh atlas
    // in the new context.
    nearestAtlas_.forget();
    linearAtlas_.forget();
}

TextureRegistry& textureRegistry() {
    // The registry starts in names-only mode and stays there until `setMode` changes it.
    static TextureRegistry registry(TextureMode::NamesOnly);
    return registry;
}

TextureRecord* getTexture(const std::string& name, bool linear, bool purgeable, bool repeat) {
    return textureRegistry().get(name, linear, purgeable, repeat);
}

std::string textureName(uint32_t id) { return textureRegistry().nameOf(id); }

uint32_t createGlTexture(uint32_t width, uint32_t height, const unsigned char* pixels, bool linear, bool repeat) {
    // Batched quads still use the bindings this is about to change.
    flushSprites();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Filtering and wrapping are set on the newly bound texture before its texels are uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels);
    forgetTextureBindings();
    return texture;
}

bool texturesHeadless() { return textureRegistry().mode() != TextureMode::Gl; }
