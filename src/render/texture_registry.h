// The registry behind getTexture, as a class so that tests can run their own.
// It works in one of three modes: names only (headless: records by name with
// unique stand-in ids, no file is read), decode only (headless, but images are
// decoded so their sizes and failures are real), and GL (decoded and uploaded).
// Purgeable records survive one purge and are freed by the next. In GL mode
// small images kept for the run share two atlas textures (one filtered
// nearest, one linear), so runs of different sprites batch into one draw.
#pragma once

#include <cstdint>
#include <string>

#include "render/sprite_atlas.h"
#include "render/texture.h"
#include "support/page_map.h"

enum class TextureMode { NamesOnly, DecodeOnly, Gl };

class TextureRegistry {
public:
    // A purge runs when this many purgeable textures have been created.
    static constexpr uint8_t PURGE_EVERY = 8;

    // packSmallImages false gives every image a texture of its own (tests
    // compare the two ways of drawing).
    explicit TextureRegistry(TextureMode mode, bool packSmallImages = true)
        : mode_(mode), packSmallImages_(packSmallImages) {}

    TextureRecord* get(const std::string& name, bool linear, bool purgeable, bool repeat);
    // Ages purgeable records, freeing those that survived a purge already.
    void purge();
    std::string nameOf(uint32_t id) const;
    // Drops every record without touching GL: a new context does not own the
    // old records' texture names. Pointers to dropped records draw nothing.
    void forgetAll();
    TextureMode mode() const { return mode_; }
    void setMode(TextureMode mode) { mode_ = mode; }
    // Applies to images loaded from now on.
    void setPackSmallImages(bool pack) { packSmallImages_ = pack; }

private:
    TextureRecord load(const std::string& name, bool linear, bool purgeable, bool repeat);
    void upload(TextureRecord& record, const unsigned char* pixels, bool linear, bool purgeable, bool repeat);

    PageMap<TextureRecord> records_;
    uint8_t purgeCounter_ = 0;
    uint32_t nextStandIn_ = 1;
    TextureMode mode_;
    bool packSmallImages_;
    SpriteAtlas nearestAtlas_{false};
    SpriteAtlas linearAtlas_{true};
};

// The process-wide registry; names only until the renderer is set up.
TextureRegistry& textureRegistry();
