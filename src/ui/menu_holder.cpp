/*
 * Drives the menus. It opens files into trees, keeps a stack of set-aside menus together with
 * their selections, moves and activates the selection each frame, waits for new key or controller
 * bindings, and draws. Buttons call back into handleOnclick, which either changes the tree in root
 * or passes the action on to MenuActions. Changing root always goes through dropCaptures first,
 * because a capture points at a UISetting inside the old tree. loadMenu sets the "hasSaveGame" and
 * "windows" conditions before each build, since buildMenuTree reads them as it parses.
 */
#include "ui/menu_holder.h"

#include <iostream>

#include "game/game_manager.h"
#include "render/frame_render.h"
#include "render/hud_layout.h"
#include "render/shaders.h"
#include "render/render_state.h"
#include "support/files.h"
#include "support/random.h"
#include "ui/bindings.h"
#include "ui/menu_file.h"

namespace {

// How much of the game scene the veil behind a menu hides.
constexpr float GAME_VEIL_ALPHA = 0.85f;

}  // namespace

MenuHolder::MenuHolder(SettingsTable& settings, const InputState& input, MenuActions& actions)
    : settings(settings), input(input), actions(actions) {}

MenuHolder::~MenuHolder() = default;

// The entry is inserted on first use and overwritten afterwards; the bool is stored as 0 or 1.
void MenuHolder::setCondition(std::string_view name, bool value) {
    if (uint8_t* stored = conditions.lookup(name)) {
        *stored = value;
    } else {
        conditions.insert(name, value);
    }
}

bool MenuHolder::condition(std::string_view name) const {
    // A name that was never set reads as false, so "!name" holds for it.
    const uint8_t* stored = conditions.lookup(name);
    return stored && *stored;
}

std::unique_ptr<UIRoot> MenuHolder::loadMenu(const std::string& path) {
    // This is refreshed on every load, so a save written or erased since the last menu shows or
    // hides the matching elements.
    setCondition("hasSaveGame", actions.hasSaveGame());
    setCondition("windows", true);
    return buildMenuTree(readFile(path), *this);
}

void MenuHolder::selectFirstSelectable() {
    // The selection starts at the root itself, and selectNext walks forward when the root is not
    // selectable. With a null root the selection stays null.
    selection = root.get();
    if (root && !root->isSelectable()) selectNext();
}

void MenuHolder::openMenu(const std::string& path) {
    dropCaptures();
    root = loadMenu(path);
    selectFirstSelectable();
}

void MenuHolder::openRootMenu(const std::string& path) {
    closeAll();
    openMenu(path);
}

void MenuHolder::closeAll() {
    dropCaptures();
    root.reset();
    selection = nullptr;
    menuStack.clear();
    selectionStack.clear();
}

void MenuHolder::loadTutorialPanel() {
    // The panel is loaded once and then kept, so its conditions and text are those of its first
    // load.
    if (!tutorialMenu) tutorialMenu = loadMenu(TUTORIAL_PANEL);
}

void MenuHolder::dropCaptures() {
    keyCapture = nullptr;
    buttonCapture = nullptr;
    captureTime = 0.0f;
}

void MenuHolder::selectPrevious() {
    if (!root || !selection) return;
    // The walk stops on a selectable element or back at its starting point, so with nothing
    // selectable the selection ends where it began.
    UIElement* start = selection;
    do {
        // Going back from the start of the order wraps to the deepest last element of the tree.
        selection = selection->previous ? selection->previous : root->lastInOrder();
    } while (!selection->isSelectable() && selection != start);
}

void MenuHolder::selectNext() {
    if (!root || !selection) return;
    UIElement* start = selection;
    do {
        // A null next link wraps to the root.
        selection = selection->next ? selection->next : root.get();
    } while (!selection->isSelectable() && selection != start);
}

void MenuHolder::beginCapture(UISetting* setting, bool controller) {
    (controller ? buttonCapture : keyCapture) = setting;
    captureTime = 0.0f;
}

// The caller passes a non-empty list, and the first input pressed this frame becomes the binding.
// An unknown setting name only ends the capture. Both trees are laid out again because binding
// texts can change width.
void MenuHolder::endCapture(const std::vector<int>& pressed, UISetting*& capture) {
    if (Setting* setting = settings.lookup(capture->settingName)) {
        resolveRebinding(settings, setting, pressed.front());
        if (tutorialMenu) tutorialMenu->layout();
    }
    capture = nullptr;
    if (root) root->layout();
}

void MenuHolder::advanceCaptureTime(float frameDelta) {
    if (!keyCapture && !buttonCapture) return;
    captureTime += frameDelta;
    if (captureTime < CAPTURE_TIMEOUT) return;
    UISetting* waiting[] = {keyCapture, buttonCapture};
    // The captures are dropped before the texts are rebuilt, because rebuildText shows the prompt
    // while keyCapture or buttonCapture still points at its setting. For example, after 5000 ms
    // the text goes back to showing the binding.
    dropCaptures();
    for (UISetting* setting : waiting) {
        if (setting) setting->rebuildText();
    }
}

void MenuHolder::update(bool inputBlocked, float frameDelta) {
    if (inputBlocked) return;
    bool activated = false;
    bool moved = false;
    // While a capture waits, the frame's input goes to it and the selection is neither moved nor
    // activated.
    if (keyCapture) {
        if (!input.pressedKeys.empty()) endCapture(input.pressedKeys, keyCapture);
    } else if (buttonCapture) {
        if (!input.pressedControllerInputs.empty()) endCapture(input.pressedControllerInputs, buttonCapture);
    } else {
        auto pressed = [this](const char* action, const char* alternative) {
            return actionPressed(settings, action, input) || actionPressed(settings, alternative, input);
        };
        if (pressed("menu up", "menu up (alt)")) {
            selectPrevious();
            moved = true;
        }
        if (pressed("menu down", "menu down (alt)")) {
            selectNext();
            moved = true;
        }
        // Select wins over left and right in the same frame. The value is the direction passed to
        // activate: 0 for select, 1 for left, 2 for right.
        int direction = -1;
        if (pressed("menu select", "menu select (alt)")) {
            direction = 0;
        } else if (pressed("menu left", "menu left (alt)")) {
            direction = 1;
        } else if (pressed("menu right", "menu right (alt)")) {
            direction = 2;
        }
        if (direction >= 0 && selection) activated = selection->activate(direction);
    }
    advanceCaptureTime(frameDelta);
    playMenuSound(activated, moved);
}

void MenuHolder::playMenuSound(bool activated, bool moved) {
    if (!sounds || !actions.running()) return;
    // An activation outranks a move in the same frame, so at most one sound plays per update.
    if (activated) {
        sounds->playEffect("footstep", 1.0f, static_cast<float>(1.3 + 0.2 * random01()));
    } else if (moved) {
        sounds->playEffect("footstep", 0.7f, static_cast<float>(1.8 + 0.2 * random01()));
    }
}

std::unique_ptr<UIRoot> MenuHolder::loadReplacement(const std::string& path) {
    std::unique_ptr<UIRoot> opened = loadMenu(path);
    if (!opened) std::cout << "Menu \"" << path << "\" could not be opened\n";
    return opened;
}

void MenuHolder::submenu(const std::string& path) {
    // A file that gives no menu keeps the player where they are.
    std::unique_ptr<UIRoot> opened = loadReplacement(path);
    // The stack and the captures are touched only after the new file has loaded.
    if (!opened) return;
    dropCaptures();
    // The old tree and its selection are pushed together, so supermenu restores both.
    menuStack.push_back(std::move(root));
    selectionStack.push_back(selection);
    root = std::move(opened);
    selectFirstSelectable();
}

void MenuHolder::supermenu() {
    dropCaptures();
    // The current menu is destroyed first; with an empty stack, root stays null and no menu is
    // shown.
    root.reset();
    selection = nullptr;
    if (menuStack.empty()) return;
    root = std::move(menuStack.back());
    selection = selectionStack.back();
    menuStack.pop_back();
    selectionStack.pop_back();
}

void MenuHolder::switchmenu(const std::string& path) {
    std::unique_ptr<UIRoot> opened = loadReplacement(path);
    if (!opened) return;
    dropCaptures();
    // Nothing is pushed, so a later supermenu returns to the menu beneath the one replaced.
    root = std::move(opened);
    selectFirstSelectable();
}

void MenuHolder::resetSettingsShown() {
    // The walk follows the next links from the root through the whole tree, resetting each element
    // on the way.
    for (UIElement* element = root.get(); element; element = element->next) element->resetToDefault();
    actions.applyDisplaySettings();
    if (root) root->layout();
}

void MenuHolder::handleOnclick(std::string_view onclick) {
    const size_t space = onclick.find(' ');
    const std::string action(onclick.substr(0, space));
    // The argument is everything after the first space, spaces included: "submenu a b.txt" gives
    // submenu with "a b.txt". An action word nobody handles does nothing.
    const std::string argument(space == std::string_view::npos ? std::string_view{} : onclick.substr(space + 1));
    if (action == "submenu") {
        submenu(argument);
    } else if (action == "supermenu") {
        supermenu();
    } else if (action == "switchmenu") {
        switchmenu(argument);
    } else if (action == "play") {
        actions.play();
    } else if (action == "mainmenu") {
        actions.mainMenu();
    } else if (action == "restartrun") {
        actions.restartRun();
    } else if (action == "resetsettings") {
        resetSettingsShown();
    } else if (action == "closeSettings") {
        // The settings are written before the menu is left.
        actions.saveSettings();
        supermenu();
    } else if (action == "resetProgress") {
        actions.resetProgress();
    } else if (action == "quit") {
        actions.quit();
    }
}

void MenuHolder::draw(float frameDelta) {
    if (!root) return;
    // Stored so that each UIButton eases its glow by this frame's time while it draws.
    drawFrameDelta = frameDelta;
    // Whatever the screen drew before, the menu is laid out on the whole screen.
    pushView();
    setModelView(1.0f, 0.0f, MENU_MARGIN, 0.0f, 1.0f, MENU_MARGIN);
    root->draw(selection);
    popView();
}

void MenuHolder::drawOverGame(float frameDelta) {
    if (!root) return;
    pushView();
    pushShader();
    useShader("Color");
    // The veil quad spans 16/9 by 1, the whole screen, drawn in the background colour at
    // GAME_VEIL_ALPHA through shader variables 1 to 4.
    setModelView(16.0f / 9.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    setShaderVariable(1, BACKGROUND_RED);
    setShaderVariable(2, BACKGROUND_GREEN);
    setShaderVariable(3, BACKGROUND_BLUE);
    setShaderVariable(4, GAME_VEIL_ALPHA);
    drawQuad();
    popShader();
    popView();
    // The menu is drawn after the veil's view and shader are popped, so it sets up its own matrix.
    draw(frameDelta);
}

void MenuHolder::drawTutorialPanel(const GameManager& game, float frameDelta) {
    if (!tutorialMenu) return;
    // The panel is hidden as soon as any spell is shown; with no spells it is drawn.
    for (const SpellRecord& spell : game.player.spells) {
        if (spell.shown) return;
    }
    drawFrameDelta = frameDelta;
    const float margin = hudMetrics(settings.value("big text") != 0).margin;
    pushView();
    // The offset is the big-text margin plus 540 HUD pixels on one axis and the margin alone on
    // the other.
    setModelView(1.0f, 0.0f, (margin + 540.0f) * HUD_PIXEL, 0.0f, 1.0f, margin * HUD_PIXEL);
    // A null selection means no button in the panel lights up.
    tutorialMenu->draw(nullptr);
    popView();
}
