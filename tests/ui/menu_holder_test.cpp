// The menu controller driven by key presses: moving the selection, setting
// widgets, binding capture, the actions of buttons and the menu stack.
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include "support_code/menu_fixture.h"

namespace {

// Scancodes of the fixture's default menu bindings; SELECT is Return.
constexpr int UP = SDL_SCANCODE_UP;
constexpr int DOWN = SDL_SCANCODE_DOWN;
constexpr int LEFT = SDL_SCANCODE_LEFT;
constexpr int RIGHT = SDL_SCANCODE_RIGHT;
constexpr int SELECT = SDL_SCANCODE_RETURN;

// Texts cannot be selected, so showing this list selects "first".
const char* const LIST =
    "UICollection\n"
    "UIText {\"text\": \"Title\"}\n"
    "UIButton {\"text\": \"first\"}\n"
    "UIText {\"text\": \"between\"}\n"
    "UIButton {\"text\": \"second\"}\n"
    "UIButton {\"text\": \"third\"}\n"
    "end\n";

TEST_F(MenuTest, SelectionSkipsTextsAndWrapsAtBothEnds) {
    show(LIST);
    EXPECT_EQ(selectedText(), "first");
    const std::pair<int, const char*> steps[] = {
        {DOWN, "second"}, {DOWN, "third"}, {DOWN, "first"}, {UP, "third"}, {UP, "second"}, {UP, "first"},
    };
    // Each press is followed by an empty frame, which releases the key so that the next press
    // counts again.
    for (auto [key, expected] : steps) {
        frame({key});
        frame({});
        EXPECT_EQ(selectedText(), expected);
    }
    // The alternative bindings move it too; holding a key moves it once.
    frame({SDL_SCANCODE_S});
    // S is still held from the frame before, so this frame does not move the selection again.
    frame({SDL_SCANCODE_S});
    EXPECT_EQ(selectedText(), "second");
}

// A step plays "footstep" at volume 0.7, with a rate that may vary between 1.8 and 2.0 and so is
// checked as a range.
TEST_F(MenuTest, MovesAndActivationsSoundLikeSteps) {
    show(LIST);
    frame({DOWN});
    ASSERT_EQ(sounds.effects.size(), 1u);
    EXPECT_EQ(sounds.effects[0].name, "footstep");
    EXPECT_EQ(sounds.effects[0].volume, 0.7f);
    EXPECT_GE(sounds.effects[0].rate, 1.8f);
    EXPECT_LE(sounds.effects[0].rate, 2.0f);
    // Moving and activating in one frame makes only the firmer sound.
    frame({UP, SELECT});
    // Exactly one new effect is played for that frame, not one per key.
    ASSERT_EQ(sounds.effects.size(), 2u);
    EXPECT_EQ(sounds.effects[1].volume, 1.0f);
    EXPECT_GE(sounds.effects[1].rate, 1.3f);
    EXPECT_LE(sounds.effects[1].rate, 1.5f);
    // A frame without a press is silent.
    frame({});
    EXPECT_EQ(sounds.effects.size(), 2u);
}

TEST_F(MenuTest, QuittingIsSilent) {
    show("UICollection\nUIButton {\"text\": \"Quit\", \"onclick\": \"quit\"}\nend");
    frame({SELECT});
    // Quit is passed on to the game, and no effect is played.
    EXPECT_EQ(actions.calls, std::vector<std::string>{"quit"});
    EXPECT_TRUE(sounds.effects.empty());
}

// Neither the text nor the display control can be selected, so the selection stays on the root.
TEST_F(MenuTest, AMenuWithoutButtonsKeepsItsRootSelectedAndIgnoresPresses) {
    show("UICollection\nUIText {\"text\": \"a\"}\nUIDisplayControl {\"setting\": \"up\"}\nend");
    EXPECT_EQ(menus.selection, menus.root.get());
    for (int key : {DOWN, UP, SELECT, LEFT, RIGHT}) {
        frame({key});
        frame({});
        EXPECT_EQ(menus.selection, menus.root.get());
    }
    EXPECT_TRUE(actions.calls.empty());
    // Moving still sounds like a step; nothing was activated.
    for (const auto& effect : sounds.effects) EXPECT_EQ(effect.volume, 0.7f);
}

// Passing true to update blocks input, so the held DOWN key is ignored.
TEST_F(MenuTest, NothingHappensWhileInputIsBlocked) {
    show(LIST);
    input.keys[DOWN] = true;
    menus.update(true, 16.0f);
    EXPECT_EQ(selectedText(), "first");
}

// The key is pressed and released times times, starting from start; expected and text describe the
// result.
struct StepCase {
    const char* setting;
    int key;
    int times;
    int32_t start;
    int32_t expected;
    const char* text;
};

class SettingSteps : public MenuTest, public testing::WithParamInterface<StepCase> {};

// Values wrap inside their range. Music volume runs from 0 to 4, and 4 shows 100%: RIGHT from 4
// gives 0, and SELECT twice from 2 gives 4. Big text pressed LEFT three times from 0 goes 1, 0, 1.
TEST_P(SettingSteps, WrapWithinTheirType) {
    const StepCase& c = GetParam();
    show(std::string("UICollection\nUISetting {\"setting\": \"") + c.setting + "\"}\nend");
    settings.lookup(c.setting)->value = c.start;
    for (int i = 0; i < c.times; i++) {
        frame({c.key});
        frame({});
    }
    EXPECT_EQ(settings.value(c.setting), c.expected);
    EXPECT_EQ(selectedText(), c.text);
    auto* setting = dynamic_cast<UISetting*>(menus.selection);
    ASSERT_TRUE(setting);
    // Changing a value darkens the highlight for a moment and re-applies the display.
    EXPECT_LT(setting->glow, 0.0f);
    // Checks only the last call the game received.
    EXPECT_EQ(actions.calls.back(), "applyDisplaySettings");
}

const StepCase stepCases[] = {
    {"music volume", RIGHT, 1, 4, 0, "music volume: 0%"},
    {"music volume", LEFT, 1, 0, 4, "music volume: 100%"},
    {"music volume", SELECT, 2, 2, 4, "music volume: 100%"},
    {"hold to move", RIGHT, 1, 2, 0, "hold to move: off"},
    {"hold to move", LEFT, 1, 0, 2, "hold to move: fast"},
    {"big text", SELECT, 1, 0, 1, "big text: on"},
    {"big text", LEFT, 3, 0, 1, "big text: on"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingSteps, testing::ValuesIn(stepCases));

// Timing: four frames of 1249 ms add up to 4996 ms, and the capture is still waiting. Four more ms
// reach 5000 and it gives up, leaving zoom at Tab.
TEST_F(MenuTest, AKeyCaptureGivesUpAfterFiveSeconds) {
    show("UICollection\nUISetting {\"setting\": \"zoom\"}\nUISetting {\"setting\": \"c_zoom\"}\nend");
    frame({SELECT}, 0.0f);
    EXPECT_EQ(selectedText(), "zoom: press a keyboard key");
    for (int i = 0; i < 4; i++) frame({}, 1249.0f);
    EXPECT_EQ(menus.keyCapture, menus.selection);  // 4996 ms: still waiting
    frame({}, 4.0f);
    EXPECT_EQ(menus.keyCapture, nullptr);
    EXPECT_EQ(selectedText(), "zoom: Tab");
    EXPECT_EQ(settings.value("zoom"), SDL_SCANCODE_TAB);

    // The controller binding waits for a controller input and shows it without "c_".
    frame({DOWN});
    frame({SELECT});
    EXPECT_EQ(selectedText(), "zoom: press a controller button");
    frame({SDL_SCANCODE_K});  // keys do not answer a controller capture
    EXPECT_EQ(selectedText(), "zoom: press a controller button");
    // Controller input 3 is shown as "y" and ends the capture.
    controllerFrame(3);
    EXPECT_EQ(menus.buttonCapture, nullptr);
    EXPECT_EQ(selectedText(), "zoom: y");
}

// Return starts the capture and the empty frame releases it. DOWN is then captured for "up"; since
// "down" already held it, the two bindings swap and both texts are updated.
TEST_F(MenuTest, ACapturedKeyTakenByAnotherImportantBindingSwapsThem) {
    show("UICollection\nUISetting {\"setting\": \"up\"}\nUISetting {\"setting\": \"down\"}\nend");
    frame({SELECT});
    frame({});
    frame({DOWN});  // the key of "down", while "up" waits
    EXPECT_EQ(settings.value("up"), SDL_SCANCODE_DOWN);
    EXPECT_EQ(settings.value("down"), SDL_SCANCODE_UP);
    auto* list = menus.root->firstChild();
    EXPECT_EQ(dynamic_cast<UIText*>(list->firstChild())->text, "up: Down");
    EXPECT_EQ(dynamic_cast<UIText*>(list->secondChild())->text, "down: Up");
    // The capture ended with that key: it does not also move the selection.
    EXPECT_EQ(selectedText(), "up: Down");
}

// The selection starts on the sfx volume setting, and UP wraps to the reset button. Only the two
// shown settings go back to their defaults, 4 and Z; music volume keeps 1.
TEST_F(MenuTest, ResetSettingsResetsOnlyTheSettingsShown) {
    show("UICollection\nUISetting {\"setting\": \"sfx volume\"}\nUIDisplayControl {\"setting\": \"undo\"}\n"
         "UIButton {\"text\": \"reset\", \"onclick\": \"resetsettings\"}\nend");
    settings.lookup("sfx volume")->value = 1;
    settings.lookup("undo")->value = SDL_SCANCODE_U;
    settings.lookup("music volume")->value = 1;
    frame({UP});
    frame({SELECT});
    EXPECT_EQ(settings.value("sfx volume"), 4);
    EXPECT_EQ(settings.value("undo"), SDL_SCANCODE_Z);
    EXPECT_EQ(settings.value("music volume"), 1);
    EXPECT_EQ(dynamic_cast<UIText*>(menus.root->firstChild()->firstChild())->text, "sfx volume: 100%");
    EXPECT_EQ(dynamic_cast<UIText*>(menus.root->firstChild()->secondChild())->text, "undo: Z");
}

TEST_F(MenuTest, DisplayControlsShowTheBindingInUse) {
    show("UICollection\nUIDisplayControl {\"setting\": \"undo\"}\nUIDisplayControl {\"setting\": \"nothing\"}\nend");
    auto* list = menus.root->firstChild();
    EXPECT_EQ(dynamic_cast<UIText*>(list->firstChild())->text, "undo: Z");
    EXPECT_EQ(dynamic_cast<UIText*>(list->secondChild())->text, "nothing: ???");
    input.controllerInUse = true;
    menus.root->layout();
    EXPECT_EQ(dynamic_cast<UIText*>(list->firstChild())->text, "undo: b");
}

struct ActionCase {
    const char* onclick;
    // Each name below is fed to the fake game, which records the calls it gets.
    const char* call;  // "" when nothing is asked of the game
};

class ButtonActions : public MenuTest, public testing::WithParamInterface<ActionCase> {};

TEST_P(ButtonActions, AskTheGame) {
    show(std::string("UICollection\nUIButton {\"text\": \"b\", \"onclick\": \"") + GetParam().onclick + "\"}\nend");
    frame({SELECT});
    std::vector<std::string> expected;
    if (*GetParam().call) expected.push_back(GetParam().call);
    EXPECT_EQ(actions.calls, expected);
}

// Names are matched exactly: "Play", "dance" and the empty string ask nothing of the game.
const ActionCase actionCases[] = {
    {"play", "play"},
    {"mainmenu", "mainMenu"},
    {"restartrun", "restartRun"},
    {"resetProgress", "resetProgress"},
    {"quit", "quit"},
    {"dance", ""},
    {"", ""},
    {"Play", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, ButtonActions, testing::ValuesIn(actionCases));

// The menu files share a temporary working folder. sub.txt opens itself again through "deeper",
// which lets the stack grow; empty.txt holds only "end" and so gives no tree.
class MenuFiles : public MenuTest {
protected:
    MenuFiles() {
        folder.write("top.txt",
                     "UICollection\nUIButton {\"text\": \"a\"}\n"
                     "UIButton {\"text\": \"to sub\", \"onclick\": \"submenu sub.txt\"}\n"
                     "UIButton {\"text\": \"to nowhere\", \"onclick\": \"submenu missing.txt\"}\nend");
        folder.write("sub.txt",
                     "UICollection\nUIText {\"text\": \"Sub\"}\nUIButton {\"text\": \"deeper\", \"onclick\": \"submenu sub.txt\"}\n"
                     "UIButton {\"text\": \"back\", \"onclick\": \"closeSettings\"}\n"
                     "UIButton {\"text\": \"other\", \"onclick\": \"switchmenu other.txt\"}\n"
                     "UIButton {\"text\": \"broken\", \"onclick\": \"switchmenu empty.txt\"}\nend");
        folder.write("other.txt", "UICollection\nUIButton {\"text\": \"up\", \"onclick\": \"supermenu\"}\nend");
        folder.write("empty.txt", "end\n");
    }
    // A press followed by a release, so each call counts as a fresh press.
    void press(int key) {
        frame({key});
        frame({});
    }
    TempWorkingFolder folder;
};

// Trace: DOWN reaches "to sub" and SELECT pushes top onto the stack; sub selects "deeper", since
// its text is skipped. Two DOWNs reach "other", and switching replaces sub with the stack still at
// 1. "up" goes back to "to sub".
TEST_F(MenuFiles, ASubmenuReturnsToTheElementThatOpenedIt) {
    menus.openMenu("top.txt");
    press(DOWN);
    press(SELECT);
    EXPECT_EQ(selectedText(), "deeper");
    EXPECT_EQ(menus.menuStack.size(), 1u);
    // Switching replaces the submenu but keeps what lies beneath.
    press(DOWN);
    press(DOWN);
    press(SELECT);
    EXPECT_EQ(selectedText(), "up");
    EXPECT_EQ(menus.menuStack.size(), 1u);
    press(SELECT);
    EXPECT_EQ(selectedText(), "to sub");
    EXPECT_TRUE(menus.menuStack.empty());
    // Going up from the last menu leaves none.
    menus.handleOnclick("supermenu");
    EXPECT_EQ(menus.root, nullptr);
    EXPECT_EQ(menus.selection, nullptr);
    frame({DOWN});  // and navigation without a menu does nothing
}

// After "to sub", one DOWN reaches "back"; closeSettings makes one saveSettings call and returns
// to "to sub".
TEST_F(MenuFiles, CloseSettingsSavesThenGoesBack) {
    menus.openMenu("top.txt");
    press(DOWN);
    press(SELECT);
    press(DOWN);
    press(SELECT);
    EXPECT_EQ(actions.calls, std::vector<std::string>{"saveSettings"});
    EXPECT_EQ(selectedText(), "to sub");
}

// UP from "a" wraps to "to nowhere". The failed open prints a message and keeps top. Then DOWN
// twice reaches "to sub", sub opens, and UP from "deeper" wraps to "broken".
TEST_F(MenuFiles, AMenuFileThatGivesNoTreeKeepsTheCurrentMenu) {
    menus.openMenu("top.txt");
    testing::internal::CaptureStdout();
    press(UP);  // "to nowhere"
    press(SELECT);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Menu \"missing.txt\" could not be opened\n") !=
                  std::string::npos,
              true);
    EXPECT_EQ(selectedText(), "to nowhere");
    EXPECT_TRUE(menus.menuStack.empty());

    // The same for switching to a file that holds no element.
    press(DOWN);
    press(DOWN);
    press(SELECT);
    testing::internal::CaptureStdout();
    press(UP);  // "broken"
    press(SELECT);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(selectedText(), "broken");
    EXPECT_EQ(menus.menuStack.size(), 1u);
}

// Each of the three selects opens sub, the first from "to sub" and the next two from "deeper", so
// both stacks reach 3 before openRootMenu clears them.
TEST_F(MenuFiles, OpeningARootMenuClearsTheStack) {
    menus.openMenu("top.txt");
    press(DOWN);
    for (int i = 0; i < 3; i++) press(SELECT);  // "to sub", then "deeper" twice
    EXPECT_EQ(menus.menuStack.size(), 3u);
    EXPECT_EQ(menus.selectionStack.size(), 3u);
    menus.openRootMenu("top.txt");
    EXPECT_TRUE(menus.menuStack.empty());
    EXPECT_TRUE(menus.selectionStack.empty());
    EXPECT_EQ(selectedText(), "a");
    // Closing everything leaves no menu at all.
    press(DOWN);
    press(SELECT);
    menus.closeAll();
    EXPECT_EQ(menus.root, nullptr);
    EXPECT_TRUE(menus.menuStack.empty());
}

}  // namespace
