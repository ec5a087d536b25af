// The menu file grammar and what it implies for the shape of the tree.
#include <gtest/gtest.h>

#include "support_code/menu_fixture.h"

namespace {

// The tree as text: kinds by container kind and texts, children in brackets.
std::string shape(const UIElement* element) {
    // A null element gives "-", the tree that GrammarCase expects when no menu is built.
    if (!element) return "-";
    std::string out;
    // The first cast that matches decides the label. The grammar cases show UIButton lines as
    // their text, so buttons go through this branch.
    if (auto* text = dynamic_cast<const UIText*>(element)) {
        out = text->text;
    } else if (dynamic_cast<const UISpacer*>(element)) {
        out = "spacer";
    } else if (dynamic_cast<const UIRoot*>(element)) {
        out = "root";
    } else if (dynamic_cast<const UIVerticalSpacer*>(element)) {
        out = "V";
    } else if (dynamic_cast<const UIHorizontalSpacer*>(element)) {
        out = "H";
    } else if (dynamic_cast<const UICollection*>(element)) {
        out = "C";
    }
    // Brackets are added for any parent, even one whose label stayed empty because none of the
    // casts above matched.
    if (auto* parent = dynamic_cast<const UIParent*>(element)) {
        out += "[";
        for (size_t i = 0; i < parent->children.size(); i++) {
            if (i) out += " ";
            out += shape(parent->children[i].get());
        }
        out += "]";
    }
    return out;
}

struct GrammarCase {
    const char* description;
    const char* file;
    // Compared with the whole output of shape(), brackets and spaces included.
    const char* tree;  // "-" for no tree
};

// Combines MenuTest's build(), which turns menu text into a tree, with one GrammarCase per test.
class MenuGrammar : public MenuTest, public testing::WithParamInterface<GrammarCase> {};

TEST_P(MenuGrammar, BuildsTheTreeTheLinesDescribe) {
    std::unique_ptr<UIRoot> root = build(GetParam().file);
    EXPECT_EQ(shape(root.get()), GetParam().tree);
}

// The cases show the flat grammar: one element kind per line with optional attributes, and "end"
// to close a container. Trace of the fourth case: the top UICollection is closed by "end", yet the
// next UICollection still becomes its child, giving root[C[C[a]]].
const GrammarCase grammarCases[] = {
    {"a column of two buttons",
     "UIVerticalSpacer\nUIButton {\"text\": \"a\"}\nUIButton {\"text\": \"b\"}\nend\n", "root[V[a b]]"},
    {"indentation means nothing",
     "UICollection\n\t  UICollection\n    UIText {\"text\": \"a\"}\n  end\n\tUIText {\"text\": \"b\"}\nend",
     "root[C[C[a] b]]"},
    {"the first element is the top: a surplus end does nothing",
     "UICollection\nUIText {\"text\": \"a\"}\nend\nend\nUIText {\"text\": \"b\"}\n", "root[C[a b]]"},
    {"a later container after the top's end still lands inside it",
     "UICollection\nend\nUICollection\nUIText {\"text\": \"a\"}\nend\n", "root[C[C[a]]]"},
    {"a leaf first swallows every later element", "UIText {\"text\": \"top\"}\nUICollection\nUIText {\"text\": \"a\"}\nend\n",
     "root[top]"},
    {"open containers close at the end of the file", "UICollection\nUICollection\nUIText {\"text\": \"a\"}",
     "root[C[C[a]]]"},
    {"only end lines give no menu", "end\nend\n", "-"},
    {"an empty file gives no menu", "", "-"},
    {"unknown kinds and empty lines are skipped",
     "UICollection\n\nUIPicture {\"text\": \"x\"}\nUIText {\"text\": \"a\"}\nend", "root[C[a]]"},
    {"a skipped container's children join the enclosing one, its end still closes a level",
     "UICollection\nUICollection\nUIText {\"text\": \"a\"}\nUICollection {\"condition\": \"hasSaveGame\"}\n"
     "UIText {\"text\": \"b\"}\nend\nUIText {\"text\": \"c\"}\nend",
     "root[C[C[a b] c]]"},
    {"a carriage return keeps an end line from closing",
     "UICollection\nUICollection {}\r\nUIText {\"text\": \"a\"}\nend\r\nUIText {\"text\": \"b\"}\nend",
     "root[C[C[a b]]]"},
    {"a carriage return in the attributes is white space",
     "UICollection {\"verticalSpacing\": 1}\r\nUIText {\"text\": \"a\"}\r\nend", "root[C[a]]"},
    {"text escapes: backslash n breaks the line, other backslashes drop",
     "UICollection\nUIText {\"text\": \"one\\ntwo \\\"q\\\" \\\\\"}\nend", "root[C[one\ntwo \"q\" \\]]"},
    {"a spacer with its size", "UICollection\nUISpacer {\"width\": 0.5, \"height\": 0.25}\nend", "root[C[spacer]]"},
};

// Turns each description into a test name, since gtest names accept only letters, digits and
// underscores. "a spacer with its size" becomes a_spacer_with_its_size. Descriptions must stay
// distinct after this mapping.
INSTANTIATE_TEST_SUITE_P(Cases, MenuGrammar, testing::ValuesIn(grammarCases),
                         [](const testing::TestParamInfo<GrammarCase>& info) {
                             std::string name;
                             for (const char* c = info.param.description; *c; c++) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

// Sizes scale by 0.05: "size": 2 gives a baseSize of 0.1, and the quoted "0.5" is read as a number
// and gives 0.025.
TEST_F(MenuTest, AttributesAreReadIntoTheirElements) {
    std::unique_ptr<UIRoot> root = build(
        "UICollection {\"rightAlign\": false, \"verticalSpacing\": 0, \"horizontalSpacing\": 1}\n"
        "UIButton {\"text\": \"Go\", \"size\": 2, \"onclick\": \"submenu build data/menus/x.txt\"}\n"
        "UISetting {\"setting\": \"sfx volume\", \"size\": \"0.5\"}\n"
        "UISpacer {\"width\": 0.5, \"height\": 0.25}\n"
        "end");
    ASSERT_TRUE(root);
    auto* collection = dynamic_cast<UICollection*>(root->firstChild());
    ASSERT_TRUE(collection);
    // The presence of the key sets the flag, whatever its value.
    EXPECT_TRUE(collection->rightAlign);
    // An absent key leaves its flag false.
    EXPECT_FALSE(collection->bottomAlign);
    EXPECT_EQ(collection->horizontalSpacing, 1.0f);
    EXPECT_EQ(collection->verticalSpacing, 0.0f);
    ASSERT_EQ(collection->childCount(), 3);

    auto* button = dynamic_cast<UIButton*>(collection->firstChild());
    ASSERT_TRUE(button);
    EXPECT_FLOAT_EQ(button->baseSize, 0.1f);
    EXPECT_EQ(button->onclick, "submenu build data/menus/x.txt");
    EXPECT_EQ(button->parent, collection);

    auto* setting = dynamic_cast<UISetting*>(collection->secondChild());
    ASSERT_TRUE(setting);
    EXPECT_FLOAT_EQ(setting->baseSize, 0.025f);
    // A setting shows its name and current value; sfx volume is at its default here and reads
    // 100%.
    EXPECT_EQ(setting->text, "sfx volume: 100%");

    UIElement* spacer = collection->lastChild();
    EXPECT_EQ(spacer->width, 0.5f);
    EXPECT_EQ(spacer->height, 0.25f);
    // lastInOrder goes down to the last leaf, so both the collection and the root give the spacer.
    EXPECT_EQ(collection->lastInOrder(), spacer);
    EXPECT_EQ(root->lastInOrder(), spacer);
}

// The name "neverSet" is never given a value, so it counts as false and "!neverSet" is shown in
// both runs.
TEST_F(MenuTest, ConditionsChooseElements) {
    const std::string file =
        "UICollection\nUIButton {\"text\": \"Continue\", \"condition\": \"hasSaveGame\"}\n"
        "UIButton {\"text\": \"New game\", \"condition\": \"!hasSaveGame\"}\n"
        "UIButton {\"text\": \"Unset\", \"condition\": \"neverSet\"}\n"
        "UIButton {\"text\": \"Not unset\", \"condition\": \"!neverSet\"}\nend";
    TempWorkingFolder folder;
    folder.write("menu.txt", file);
    for (bool saved : {false, true}) {
        // The fake actions decide whether a save exists, and so the value of hasSaveGame.
        actions.saveExists = saved;
        // Loading a file sets the condition from the save game first.
        std::unique_ptr<UIRoot> root = menus.loadMenu("menu.txt");
        ASSERT_TRUE(root);
        EXPECT_EQ(shape(root.get()), saved ? "root[C[Continue Not unset]]" : "root[C[New game Not unset]]");
        EXPECT_TRUE(menus.condition("windows"));
    }
}

// Output is captured only to keep the test log quiet; a missing file gives a null root.
TEST_F(MenuTest, AMissingFileLoadsNothing) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(menus.loadMenu("build data/menus/no such menu.txt"));
    testing::internal::GetCapturedStdout();
}

}  // namespace
