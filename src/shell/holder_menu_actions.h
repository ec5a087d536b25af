// The menus' requests carried out on the Holder: screen changes go through a
// screen transition, settings are written when a settings page closes.
#pragma once

#include "ui/menu_actions.h"

class Holder;

class HolderMenuActions : public MenuActions {
public:
    explicit HolderMenuActions(Holder& holder) : holder_(holder) {}
    void play() override;
    void mainMenu() override;
    void restartRun() override;
    void resetProgress() override;
    void quit() override;
    bool running() const override;
    void saveSettings() override;
    void applyDisplaySettings() override;
    bool hasSaveGame() const override;

private:
    Holder& holder_;
};
