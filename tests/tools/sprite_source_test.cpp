/*
 * Tests the sprite text format: a Palette read from lines of a character, a name and a colour, and
 * a SpriteSet that takes sprite sources by name and file name and builds them all in one call,
 * reporting each mistake as "file:line: message". The fixture parses a fixed four-colour palette
 * before every test and stops the test if that fails. Each SpriteSet test makes a set over that
 * palette, adds sources, calls build and only then reads images(). A failed build is expected to
 * leave no images at all, not even for the sprites that were valid.
 */
#include "sprite_source.h"

#include <gtest/gtest.h>

namespace {

// Covers both colour forms, six hex digits and eight with alpha; 'c' is green at alpha 0x80, which
// DirectivesApplyInOrder blends over blue.
const char* paletteText =
    "# test palette\n"
    ".  clear  #00000000\n"
    "a  red    #ff0000\n"
    "b  blue   #0000ffff\n"
    "c  half   #00ff0080\n";

struct BrokenSprite {
    const char* label;
    const char* name;
    const char* text;
    // Matched as a substring, so the real message may carry more text around it.
    const char* expected;  // must appear in the single message
};

class SpriteSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(palette.parse("pal.txt", paletteText, errors)) << errors.front(); }
    Palette palette;
    std::vector<std::string> errors;
};

TEST_F(SpriteSourceTest, MistakesAreReportedWithFileAndLineAndBuildNothing) {
    const BrokenSprite cases[] = {
        {"short row", "s", "# x\ngrid\naab\nab\naab\n", "s.txt:4: row is 2 pixels wide, the grid's first row is 3"},
        {"unknown colour", "s", "grid\naaa\naQa\n", "s.txt:3: unknown colour character 'Q' in column 2"},
        {"space in a row", "s", "grid\naaa\na a\n", "s.txt:3: unknown colour character ' '"},
        {"unknown base", "s", "base nothere\n", "s.txt:1: unknown sprite \"nothere\""},
        {"unknown directive", "s", "rotate\ngrid\na\n", "s.txt:1: unknown directive \"rotate\""},
        {"tile not cell sized", "tile/s", "grid\naaa\naaa\n", "tile/s.txt:1: \"tile/s\" must be 20 x 20 pixels, it is 3 x 2"},
        {"empty file", "s", "# only a comment\n", "s.txt:1: the sprite has neither a grid nor a base"},
    };
    for (const BrokenSprite& broken : cases) {
        SCOPED_TRACE(broken.label);
        SpriteSet set(palette);
        set.add(broken.name, std::string(broken.name) + ".txt", broken.text);
        set.add("good", "good.txt", "grid\nab\n");
        std::vector<std::string> messages;
        EXPECT_FALSE(set.build(messages));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(broken.expected), std::string::npos) << messages[0];
        EXPECT_TRUE(set.images().empty());
    }
}

// The cycle between "one" and "two" gives a single message, blamed on two.txt, not one per member.
// The unknown 'Z' in four.txt gives the other message, and it comes first. The valid base
// reference to "three" gives none.
TEST_F(SpriteSourceTest, ReferenceProblemsNameTheReferringFile) {
    SpriteSet set(palette);
    set.add("one", "one.txt", "base two\n");
    set.add("two", "two.txt", "base one\n");
    set.add("three", "three.txt", "grid\nab\n");
    set.add("four", "four.txt", "base three\nrecolor aZ\n");
    std::vector<std::string> messages;
    EXPECT_FALSE(set.build(messages));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "four.txt:2: recolor pair \"aZ\" must be two palette characters");
    EXPECT_EQ(messages[1], "two.txt:1: sprite \"one\" refers back to itself");
}

// Trace: base is red, blue over two clear pixels. Recolor turns red to blue, so the top row is
// blue, blue, and mirror keeps it so. The overlay puts green at alpha 128 over (0, 0), giving (0,
// 128, 127, 255); its '.' pixels leave what lies below. "big" is a 1 x 1 red scaled to 2 x 2.
TEST_F(SpriteSourceTest, DirectivesApplyInOrder) {
    SpriteSet set(palette);
    set.add("base", "base.txt", "grid\nab\n..\n");
    // Recolour red to blue, mirror, then draw a half-transparent pixel over the top-left.
    set.add("derived", "derived.txt", "base base\nrecolor ab\nmirror\ngrid\nc.\n..\n");
    set.add("big", "big.txt", "scale 2\ngrid\na\n");
    std::vector<std::string> messages;
    ASSERT_TRUE(set.build(messages)) << messages.front();
    const Image& derived = set.images().at("derived");
    ASSERT_EQ(derived.width, 2);
    EXPECT_EQ(derived.at(1, 0), (Rgba{0, 0, 255, 255}));       // was red at (0, 0), now blue and mirrored
    EXPECT_EQ(derived.at(0, 0), (Rgba{0, 128, 127, 255}));     // green at half alpha over blue
    EXPECT_EQ(derived.at(0, 1), (Rgba{0, 0, 0, 0}));
    const Image& big = set.images().at("big");
    EXPECT_EQ(big.width, 2);
    EXPECT_EQ(big.at(1, 1), (Rgba{255, 0, 0, 255}));
}

// Parsing goes on after each bad line: every malformed line gives one message, in line order, and
// the valid first line gives none.
TEST(PaletteTest, MalformedLinesAreReported) {
    Palette palette;
    std::vector<std::string> messages;
    EXPECT_FALSE(palette.parse("p.txt", "a red #ff0000\nab wide #000000\nb blue #00zz00\nc red #ffffff\na again #000000\n",
                               messages));
    const std::vector<std::string> expected = {
        "p.txt:2: expected \"<character> <name> #rrggbb[aa]\"",
        "p.txt:3: bad colour \"#00zz00\" (expected #rrggbb or #rrggbbaa)",
        "p.txt:4: colour name \"red\" is used twice",
        "p.txt:5: character 'a' is defined twice",
    };
    EXPECT_EQ(messages, expected);
}

}  // namespace
