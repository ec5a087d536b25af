/*
 * Checks renderNotePage against a small fixture: a seven-colour palette and a font whose only
 * glyph is a 5-pixel-wide, 7-row "A". One test traces where the title and the wrapped body text
 * land and which colours they are drawn in. The other test feeds in bad text and expects exactly
 * one message for each case, starting with the file name and, where it applies, the line number.
 */
#include "note_pages.h"

#include <gtest/gtest.h>

namespace {

class NotePagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each line gives a code character, a colour name and an RGBA value; 'f' (#8c1f2e) is the
        // title colour checked below, and 'e' (#4e321f) is the body colour.
        palette.parse("pal.txt",
                    ". clear #00000000\na sandLight #f6e5b5\nb sand #ead08e\nc sandDark #d6b06a\nd earth #74502f\n"
                    "e earthDark #4e321f\nf redDark #8c1f2e\n",
                    errors);
        ASSERT_TRUE(errors.empty());
        // The glyph rows are, from the top: .xxx., then x...x three times, then a full row, then
        // x...x three times.
        ASSERT_TRUE(font.parse("font.txt", "glyph A\n.xxx.\nx...x\nx...x\nxxxxx\nx...x\nx...x\nx...x\n", errors));
    }
    Palette palette;
    NoteFont font;
    std::vector<std::string> errors;
};

TEST_F(NotePagesTest, TitleIsCentredInRedAndBodyTextWrapsInBrown) {
    Image page;
    // The "# comment" line is dropped; "a" becomes the title, and the 29-character line is the
    // body.
    ASSERT_TRUE(renderNotePage("n.txt", "# comment\na\n\naaaaa aaaaa aaaaa aaaaa aaaaa\n", font, palette, page, errors));
    ASSERT_EQ(page.width, notePageSize);
    // Title "A": 5 pixels wide, centred; its top middle pixel is ink.
    const int titleX = (notePageSize - 5) / 2;
    // Row 14 is the title's top row, where the glyph's top row ".xxx." has ink in its middle
    // column.
    EXPECT_EQ(page.at(titleX + 2, 14), (Rgba{0x8c, 0x1f, 0x2e, 255}));
    // 29 characters do not fit a 25-character line: the fifth word starts the next line.
    const Rgba brown{0x4e, 0x32, 0x1f, 255};
    // The body's first line starts at row 29 (14 + 10 + 5); the next line is 10 rows lower at 39,
    // and nothing is drawn at 49. Column 15 is glyph column 1 after a 14-pixel margin.
    const int secondLineTop = 14 + 10 + 5;
    EXPECT_EQ(page.at(14 + 1, secondLineTop), brown);
    EXPECT_EQ(page.at(14 + 1, secondLineTop + 10), brown);
    EXPECT_NE(page.at(14 + 1, secondLineTop + 20), brown);
    EXPECT_EQ(page.at(0, 0).a, 0);  // cut corner
}

TEST_F(NotePagesTest, BadTextIsReportedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"a\naB\n", "n.txt:2: the note font has no \"B\""},
        {"# nothing but a comment\n", "n.txt: the note is empty"},
        {"a\na\na\na\na\na\na\na\na\na\na\na\na\na\na\na\n", "n.txt: the text does not fit the page (16 lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> messages;
        Image page;
        EXPECT_FALSE(renderNotePage("n.txt", c.text, font, palette, page, messages));
        // Each bad text must produce exactly one message, not a cascade of them.
        ASSERT_EQ(messages.size(), 1u);
        // rfind with position 0 is a prefix test, so a message may carry more text, such as the
        // rest of "(16 lines".
        EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << messages[0];
    }
}

}  // namespace
