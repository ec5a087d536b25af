// The texture registry without a GL context: records by name, the purge's
// ageing and counts, and (decoding images) the failed-image record.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <string>
#include <vector>

#include "render/texture.h"
#include "render/texture_registry.h"
#include "support_code/temp_working_folder.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(TextureRegistry, HeadlessRecordsByNameWithUniqueIds) {
    // NamesOnly reads no file, so even names with no image give loaded records with ids.
    TextureRegistry registry(TextureMode::NamesOnly);
    CaptureStdout();
    TextureRecord* wall = registry.get("tile/wall", false, false, false);
    // The same name with different flags returns the first record, whose flags do not change.
    TextureRecord* again = registry.get("tile/wall", true, true, true);
    TextureRecord* floor = registry.get("tile/empty", false, false, false);
    EXPECT_EQ(GetCapturedStdout(), "");  // no file is read, so nothing is missing

    EXPECT_EQ(wall, again);
    EXPECT_EQ(again->purgeable, 0) << "the first request decides for good";
    EXPECT_NE(wall->texture, 0u);
    EXPECT_NE(floor->texture, 0u);
    EXPECT_NE(wall->texture, floor->texture);
    EXPECT_EQ(wall->loaded, 1u);
    EXPECT_EQ(registry.nameOf(wall->texture), "tile/wall");
    EXPECT_EQ(registry.nameOf(floor->texture), "tile/empty");
    // Id 0 and ids never handed out both map to an empty name.
    EXPECT_EQ(registry.nameOf(0), "");
    EXPECT_EQ(registry.nameOf(999999), "");
}

TEST(TextureRegistry, ForgettingEverythingLoadsAfreshAndOldPointersDrawNothing) {
    TextureRegistry registry(TextureMode::NamesOnly);
    TextureRecord* old = registry.get("tile/wall", false, false, false);
    const uint32_t oldId = old->texture;
    // forgetAll leaves old records readable but unloaded, so a kept pointer draws nothing.
    registry.forgetAll();
    EXPECT_EQ(old->loaded, 0u) << "a kept pointer no longer draws";
    EXPECT_EQ(registry.nameOf(oldId), "");
    TextureRecord* fresh = registry.get("tile/wall", false, false, false);
    EXPECT_EQ(fresh->loaded, 1u);
    // The name loads again under a new id, and the old id no longer resolves.
    EXPECT_NE(fresh->texture, oldId);
    EXPECT_EQ(registry.nameOf(fresh->texture), "tile/wall");
}

TEST(TextureRegistry, ProcessRegistryIsHeadlessWithoutContext) {
    // With no GL context, the process-wide registry runs headless, so getTexture and textureName
    // work here.
    ASSERT_TRUE(texturesHeadless());
    TextureRecord* record = getTexture("player/playerF");
    EXPECT_EQ(getTexture("player/playerF"), record);
    EXPECT_EQ(textureName(record->texture), "player/playerF");
}

TEST(TextureRegistry, PurgeAgesThenFreesPurgeableRecords) {
    TextureRegistry registry(TextureMode::NamesOnly);
    TextureRecord* keep = registry.get("tile/wall", false, false, false);
    auto purgeable = [&](int i) { return registry.get("note/" + std::to_string(i), false, true, false); };

    CaptureStdout();
    // Seven purgeable notes plus the wall make eight records, and no purge runs yet.
    for (int i = 1; i <= 7; i++) purgeable(i);
    EXPECT_EQ(GetCapturedStdout(), "");

    // The eighth runs the purge before it is added: 1 kept + 7 purgeable live.
    CaptureStdout();
    // The purge counts the 8 live records and frees none. It ages each purgeable one to 1, and the
    // new record starts at age 0.
    TextureRecord* eighth = purgeable(8);
    EXPECT_EQ(GetCapturedStdout(), "Deleted 0 of 8 textures.\n");
    EXPECT_EQ(eighth->age, 0);
    EXPECT_EQ(registry.get("note/1", false, true, false)->age, 1) << "a request does not reset the age";

    CaptureStdout();
    // In this sequence a purge runs before the request that follows every eight new records: 8..15
    // are eight more.
    for (int i = 9; i <= 15; i++) purgeable(i);
    EXPECT_EQ(GetCapturedStdout(), "");
    CaptureStdout();
    purgeable(16);
    // Notes 1..7, now at age 1, are freed. Notes 8..15 age to 1, and 16 is added at age 0.
    EXPECT_EQ(GetCapturedStdout(), "Deleted 7 of 16 textures.\n");

    EXPECT_EQ(eighth->age, 1);
    // The wall is not purgeable, so it keeps its id through both purges.
    EXPECT_EQ(keep->texture, registry.get("tile/wall", false, false, false)->texture);
    EXPECT_EQ(registry.nameOf(keep->texture), "tile/wall");

    // A purged name loads again as a new record and counts towards the next purge.
    CaptureStdout();
    TextureRecord* reloaded = purgeable(1);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(reloaded->age, 0);
    EXPECT_EQ(registry.nameOf(reloaded->texture), "note/1");
    for (int i = 2; i <= 7; i++) purgeable(i);
    // Live now: wall, 8..16, 1..7 = 17; the purge frees 8 to 15 (age 1) and ages the rest.
    CaptureStdout();
    purgeable(17);
    // Freed are the 8 notes 8..15, which were at age 1. Notes 16 and 1..7 age, and the wall stays.
    EXPECT_EQ(GetCapturedStdout(), "Deleted 8 of 17 textures.\n");
}

class DecodingRegistry : public testing::Test {
protected:
    TempWorkingFolder folder;
    // DecodeOnly decodes the PNG files written into the folder under images/ without a GL context.
    TextureRegistry registry{TextureMode::DecodeOnly};
};

TEST_F(DecodingRegistry, ReadsImageSize) {
    // The image is 3 x 2 pixels of opaque white RGBA, four bytes each.
    std::vector<unsigned char> pixels(3 * 2 * 4, 255);
    std::vector<unsigned char> png;
    ASSERT_EQ(lodepng::encode(png, pixels, 3, 2), 0u);
    folder.write("images/small.png", std::string(png.begin(), png.end()));

    TextureRecord* record = registry.get("small", false, false, false);
    EXPECT_EQ(record->loaded, 1u);
    EXPECT_EQ(record->width, 3);
    EXPECT_EQ(record->height, 2);
    EXPECT_EQ(registry.nameOf(record->texture), "small");
}

TEST_F(DecodingRegistry, FailedImageReportsOnceAndDrawsNothing) {
    struct Case {
        const char* name;
        const char* contents;  // nullptr: no file at all
        const char* message;
    };
    const Case cases[] = {
        {"missing/sprite", nullptr,
         "lodepng error when decoding images/missing/sprite.png: failed to open file for reading\n"},
        {"corrupt", "this text is long enough for a header but no png",
         "lodepng error when decoding images/corrupt.png: incorrect PNG signature, it's no PNG or corrupted\n"},
    };
    for (const Case& c : cases) {
        // A case with no contents writes no file, giving the missing-file error.
        if (c.contents) folder.write(std::string("images/") + c.name + ".png", c.contents);
        CaptureStdout();
        TextureRecord* record = registry.get(c.name, false, false, false);
        // The second request returns the same failed record without decoding again, so the message
        // appears only once.
        TextureRecord* again = registry.get(c.name, false, false, false);
        EXPECT_EQ(GetCapturedStdout(), c.message) << c.name;
        EXPECT_EQ(record, again);
        EXPECT_EQ(record->loaded, 0u);
        // A failed record has texture 0 and size 0 × 0, and with loaded at 0 it draws nothing.
        EXPECT_EQ(record->texture, 0u);
        EXPECT_EQ(record->width, 0);
        EXPECT_EQ(record->height, 0);
    }
}
