// MenuHolder: the game's one menu controller. It owns the menu on screen, the
// menus put aside beneath it (each with the element that was selected), and
// the tutorial panel shown beside the board. Once a frame it moves the
// selection with the menu actions, activates elements, runs the "onclick"
// actions of buttons, and captures new key and controller bindings.
// The selection always belongs to the tree of `root` (null when root is).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/sound_requests.h"
#include "persistence/settings.h"
#include "support/input_state.h"
#include "support/page_map.h"
#include "ui/menu_actions.h"
#include "ui/ui_containers.h"

class GameManager;

class MenuHolder {
public:
    static constexpr const char* MAIN_MENU = "build data/menus/main.txt";
    static constexpr const char* PAUSE_MENU = "build data/menus/paused.txt";
    static constexpr const char* TUTORIAL_PANEL = "build data/menus/tutorial controls.txt";
    static constexpr const char* CREDITS = "build data/menus/credits 01.txt";
    // A capture gives up after this long without an input.
    static constexpr float CAPTURE_TIMEOUT = 5000.0f;

    MenuHolder(SettingsTable& settings, const InputState& input, MenuActions& actions);
    MenuHolder(const MenuHolder&) = delete;
    MenuHolder& operator=(const MenuHolder&) = delete;
    ~MenuHolder();

    std::unique_ptr<UIRoot> root;  // the menu on screen, or null
    UIElement* selection = nullptr;
    UISetting* keyCapture = nullptr;     // waiting for a keyboard key
    UISetting* buttonCapture = nullptr;  // waiting for a controller input
    float captureTime = 0.0f;            // ms since the capture began
    std::vector<std::unique_ptr<UIRoot>> menuStack;  // put aside by "submenu", oldest first
    std::vector<UIElement*> selectionStack;          // their selections, same order
    PageMap<uint8_t> conditions;                     // menu condition name to 0 or 1
    // The controls list beside the board before the first spell is known.
    std::unique_ptr<UIRoot> tutorialMenu;

    SettingsTable& settings;
    const InputState& input;
    MenuActions& actions;
    // Where the menu sounds go; none keeps the menus silent.
    SoundRequests* sounds = nullptr;
    // The frame time of the frame being drawn, in ms; buttons ease their glow by it.
    float drawFrameDelta = 0.0f;

    // Reads a menu file into a tree: "hasSaveGame" and "windows" are set
    // first. Null when the file is missing or holds no element.
    std::unique_ptr<UIRoot> loadMenu(const std::string& path);
    // Replaces the menu on screen (the stack is left alone) and selects its
    // first selectable element. A file without a tree leaves no menu.
    void openMenu(const std::string& path);
    // Closes every menu, the stacked ones included, then opens `path` as the
    // only one: the title menu after the logo, a reset or the game's end.
    void openRootMenu(const std::string& path);
    // Destroys the menu on screen and every menu beneath it.
    void closeAll();
    // Loads the tutorial panel once.
    void loadTutorialPanel();

    void setCondition(std::string_view name, bool value);
    bool condition(std::string_view name) const;

    // Once a frame; does nothing while `inputBlocked` (a transition covers the
    // screen). `frameDelta` is the frame time in ms.
    void update(bool inputBlocked, float frameDelta);
    // Runs an "onclick" text: the action word, then its argument after a space.
    void handleOnclick(std::string_view onclick);
    // Draws the menu on screen inside the screen margin, whatever model-view
    // matrix was current; nothing without a menu.
    void draw(float frameDelta);
    // The same over the game scene: a veil of the menu background first, so the
    // menu reads clearly over the board.
    void drawOverGame(float frameDelta);
    // Draws the tutorial panel in the side panel, until the game shows its
    // first spell.
    void drawTutorialPanel(const GameManager& game, float frameDelta);

    // Selection moves through the selectable elements in order, wrapping around.
    void selectPrevious();
    void selectNext();
    // Starts waiting for an input for `setting` (keyboard or controller by its type).
    void beginCapture(UISetting* setting, bool controller);

private:
    void endCapture(const std::vector<int>& pressed, UISetting*& capture);
    void advanceCaptureTime(float frameDelta);
    // A step for a moved selection, a firmer one for an activation.
    void playMenuSound(bool activated, bool moved);
    void dropCaptures();
    void selectFirstSelectable();
    // The menu of `path`, or null after a message: the caller keeps its menu then.
    std::unique_ptr<UIRoot> loadReplacement(const std::string& path);
    void submenu(const std::string& path);
    void supermenu();
    void switchmenu(const std::string& path);
    void resetSettingsShown();
};
