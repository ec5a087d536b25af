// The texture registry: one record per image name ("tile/wall" is the file
// "images/tile/wall.png"), loaded on first request and kept for the run, except
// purgeable records, which a later purge may free. Without a GL context
// (headless mode) records are kept by name with a unique non-zero id and no GL
// calls are made, so the simulation's sprite choices can be checked by name.
#pragma once

#include <cstdint>
#include <string>

struct TextureRecord {
    uint16_t width = 0;
    uint16_t height = 0;
    uint32_t texture = 0;  // GL texture name; a unique stand-in id in headless mode
    // Where the image lies in that texture, in texture units: offset x, y and
    // scale x, y. The whole texture unless the image shares an atlas.
    float spriteRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    uint32_t loaded = 0;   // 1 when the image decoded and was uploaded
    uint8_t opaque = 0;    // 1 when every texel of the image has full alpha
    std::string name;
    uint8_t purgeable = 0;
    uint8_t age = 0;
};

// Returns the record of `name`, loading it on the first request; the first
// request decides filtering, wrapping and purgeability for good.
TextureRecord* getTexture(const std::string& name, bool linear = false, bool purgeable = false, bool repeat = false);

// The name of the record whose texture id is `id`, or an empty string (0 and
// unknown ids). Used by tests and diagnostics to read sprite choices by name.
std::string textureName(uint32_t id);

// Makes a GL texture of width x height RGBA texels from `pixels` (null: left
// undefined), filtered linearly or by nearest texel, repeating or clamped at
// its edges; returns its name. Draws what is batched first; the texture is
// left bound and the binding cache forgotten.
uint32_t createGlTexture(uint32_t width, uint32_t height, const unsigned char* pixels, bool linear, bool repeat);

// True until a GL context has been set up; textures are then only recorded.
bool texturesHeadless();
