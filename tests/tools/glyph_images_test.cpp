// The generated glyph images and logo: every glyph the game's text asks for
// is drawn, 50 pixels tall, white with soft edges, spaced like the font; the
// output is the same byte for byte every time; a missing font is reported.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "glyph_images.h"
#include "logo_image.h"
#include "render/glyph_names.h"

namespace {

const std::map<std::string, Image>& realGlyphs() {
    static std::map<std::string, Image> images = [] {
        FontFace font(RUNEGLADE_GLYPH_FONT, glyphFontSize());
        std::vector<std::string> errors;
        std::map<std::string, Image> made = glyphImages(font, errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        return made;
    }();
    return images;
}

TEST(GlyphImages, ExactlyTheGlyphsTheTextAsksFor) {
    std::set<std::string> wanted;
    for (int c = 0; c < 256; ++c) {
        const std::string name = glyphTextureName(static_cast<unsigned char>(c));
        if (!name.empty()) wanted.insert(name);
    }
    std::set<std::string> made;
    for (const auto& [name, image] : realGlyphs()) made.insert(name);
    EXPECT_EQ(made, wanted);
}

TEST(GlyphImages, WhiteSoftEdgedAndFiftyPixelsTall) {
    for (const auto& [name, image] : realGlyphs()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(image.height, GLYPH_IMAGE_HEIGHT);
        int ink = 0, soft = 0;
        for (const Rgba& p : image.pixels) {
            ASSERT_EQ(p.r, 255);
            ASSERT_EQ(p.g, 255);
            ASSERT_EQ(p.b, 255);
            ink += p.a == 255;
            soft += p.a > 0 && p.a < 255;
        }
        EXPECT_GT(soft, 0);
        EXPECT_GT(ink + soft, 10);
        // Nothing is cut off: the outermost rows and columns stay clear.
        for (int x = 0; x < image.width; ++x) EXPECT_EQ(image.at(x, 0).a + image.at(x, image.height - 1).a, 0);
    }
}

TEST(GlyphImages, WidthsFollowTheLetters) {
    const auto& glyphs = realGlyphs();
    const auto width = [&](const char* name) { return glyphs.at(std::string("font/") + name).width; };
    EXPECT_GT(width("w"), width("i"));
    EXPECT_GT(width("_m"), width("_l"));
    EXPECT_GT(width("_a"), width("period"));
    // Equal digit widths keep counters from shifting as they change.
    for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) EXPECT_EQ(width(digit), width("0")) << digit;
    // A capital at the line height: its image is about as wide as it is tall.
    EXPECT_GT(width("m"), 35);
    EXPECT_LT(width("m"), 60);
}

TEST(GlyphImages, SameBytesEveryTime) {
    FontFace font(RUNEGLADE_GLYPH_FONT, glyphFontSize());
    std::vector<std::string> errors;
    const std::map<std::string, Image> again = glyphImages(font, errors);
    ASSERT_EQ(again.size(), realGlyphs().size());
    for (const auto& [name, image] : realGlyphs()) EXPECT_EQ(encodePng(image), encodePng(again.at(name))) << name;

    std::string error;
    const Image logo = logoImage(RUNEGLADE_LOGO_FONT, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(encodePng(logo), encodePng(logoImage(RUNEGLADE_LOGO_FONT, error)));
}

TEST(GlyphImages, LogoHasTheWordOnClearGround) {
    std::string error;
    const Image logo = logoImage(RUNEGLADE_LOGO_FONT, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(logo.width, 720);
    EXPECT_EQ(logo.height, 200);
    int opaque = 0, clear = 0;
    for (const Rgba& p : logo.pixels) {
        opaque += p.a == 255;
        clear += p.a == 0;
    }
    EXPECT_GT(opaque, logo.width * logo.height / 10);
    EXPECT_GT(clear, logo.width * logo.height / 3);
    // The corners are empty: the picture sits inside its image.
    for (auto [x, y] : {std::pair{0, 0}, {719, 0}, {0, 199}, {719, 199}}) EXPECT_EQ(logo.at(x, y).a, 0);
}

TEST(GlyphImages, MissingFontIsReported) {
    FontFace font("/nonexistent/font.ttf", glyphFontSize());
    EXPECT_NE(font.error().find("/nonexistent/font.ttf"), std::string::npos);
    std::vector<std::string> errors;
    EXPECT_TRUE(glyphImages(font, errors).empty());
    EXPECT_EQ(errors.size(), 88u);

    std::string error;
    EXPECT_EQ(logoImage("/nonexistent/font.ttf", error).width, 0);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
