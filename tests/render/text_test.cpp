// Text layout without a GL context: which glyph draws each byte, line widths
// with spaces, line feeds and mirrored glyphs, and the travelling wave's lift.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "render/text.h"
#include "render/texture_registry.h"

namespace {

TEST(GlyphTable, EveryCharacterFindsItsImageAndMirrorFlag) {
    TextureRegistry registry(TextureMode::NamesOnly);
    loadFonts(registry);
    struct Case {
        unsigned char c;
        const char* name;
        bool mirrored;
    };
    const Case cases[] = {
        {'A', "font/a", false},         {'Z', "font/z", false},          {'a', "font/_a", false},
        {'z', "font/_z", false},        {'0', "font/0", false},          {'9', "font/9", false},
        {'.', "font/period", false},    {'"', "font/quotes", false},     {'\'', "font/apostrophe", false},
        {'`', "font/apostrophe", true}, {'>', "font/gthan", false},      {'<', "font/gthan", true},
        {')', "font/lparen", false},    {'(', "font/lparen", true},      {']', "font/lbracket", false},
        {'[', "font/lbracket", true},   {'}', "font/lbrace", false},     {'{', "font/lbrace", true},
        {'/', "font/slash", false},     {'\\', "font/slash", true},      {'&', "font/amperstand", false},
        {'@', "font/atsign", false},    {'|', "font/vbar", false},       {'#', "font/pound", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << c.c);
        ASSERT_NE(glyphTable.glyph[c.c], nullptr);
        EXPECT_EQ(glyphTable.glyph[c.c]->name, c.name);
        EXPECT_EQ(glyphTable.mirrored[c.c], c.mirrored);
    }
    // Mirrored partners share one record.
    EXPECT_EQ(glyphTable.glyph['('], glyphTable.glyph[')']);
    EXPECT_EQ(glyphTable.glyph['\\'], glyphTable.glyph['/']);

    // Space, line feed, control bytes, unlisted signs and bytes from 128 have none.
    for (int c : {int{' '}, int{'\n'}, int{'\t'}, 0, 127, 128, 200, 255}) EXPECT_EQ(glyphTable.glyph[c], nullptr) << c;
    std::set<std::string> names;
    int mirrored = 0;
    for (int c = 0; c < 256; ++c) {
        if (glyphTable.glyph[c]) names.insert(glyphTable.glyph[c]->name);
        mirrored += glyphTable.mirrored[c];
    }
    EXPECT_EQ(names.size(), 88u);  // 10 digits, 52 letters, 26 signs
    EXPECT_EQ(mirrored, 6);
    glyphTable = GlyphTable{};  // its records go with the local registry
}

// A glyph table of made-up image widths, restored afterwards.
class TextWidth : public testing::Test {
protected:
    void SetUp() override {
        saved_ = glyphTable;
        glyphTable = GlyphTable{};
        wide_.width = 50;
        narrow_.width = 25;
        paren_.width = 20;
        glyphTable.glyph['W'] = &wide_;
        glyphTable.glyph['i'] = &narrow_;
        glyphTable.glyph['('] = &paren_;
        glyphTable.mirrored['('] = true;
        glyphTable.glyph['?'] = &missing_;  // an image that failed to load
    }
    void TearDown() override { glyphTable = saved_; }

private:
    GlyphTable saved_;
    TextureRecord wide_, narrow_, paren_, missing_;
};

TEST_F(TextWidth, SpacesLineFeedsAndMirroredGlyphs) {
    struct Case {
        std::string text;
        double scale;
        double width;
    };
    const Case cases[] = {
        {"", 1.0, 0.0},
        {"W", 1.0, 0.9},
        {"Wi", 1.0, 0.9 + 0.45},
        {"W i", 1.0, 0.9 + 0.8 + 0.45},
        {"  ", 1.0, 1.6},
        {"(W)", 1.0, 0.36 + 0.9},  // ")" has no glyph in this table, "(" is mirrored
        {"Wi\ni", 1.0, 1.35},      // the widest line, not the sum
        {"i\nWWi", 1.0, 2.25},     // the widest line need not be the first
        {"WW\n", 1.0, 1.8},
        {"W?W", 1.0, 1.8},          // a failed image takes no space
        {"W\xff\x80i", 1.0, 1.35},  // bytes from 128 are skipped
        {"W i", 20.0 / 540.0, (0.9 + 0.8 + 0.45) * 20.0 / 540.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(textWidth(c.text, c.scale), c.width, 1e-12) << '"' << c.text << '"';
}

TEST(TextWave, LiftTravelsAlongTheStringAndWraps) {
    struct Case {
        size_t index, length;
        double clockMs;
        double lift;  // for amplitude 1
    };
    const double halfStep = -(std::exp(-0.5) - 0.1) * 1.1111112;
    const Case cases[] = {
        {2, 10, 600.0, -1.0},       // the bump's peak reaches index 2 after 600 ms
        {3, 10, 600.0, -(std::exp(-2.0) - 0.1) * 1.1111112},
        {5, 10, 600.0, 0.0},        // more than about one letter away: flat
        {0, 10, 2850.0, halfStep},  // phase 9.5 wraps round to index 0
        {9, 10, 2850.0, halfStep},
        {0, 10, 3000.0, -1.0},      // one full period of 10 letters later
        {2, 1, 600.0, -1.0},        // short strings still use a period of 3
        {0, 1, 600.0, -(std::exp(-2.0) - 0.1) * 1.1111112},  // one letter on, round the wrap
        // Beyond 20 letters the period shrinks: 30 letters repeat every 18.56.
        {20, 30, (20 - 30 * 0.61881185) / 0.0033333334, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " of " << c.length << " at " << c.clockMs);
        EXPECT_NEAR(textWaveLift(c.index, c.length, c.clockMs, 1.0f), c.lift, 1e-5);
        EXPECT_NEAR(textWaveLift(c.index, c.length, c.clockMs, 0.25f), c.lift * 0.25, 1e-5);
    }
}

// The pool with a few particles of known life and speed, cleared afterwards.
}  // namespace
