/*
 * Keeps at most one SDL game controller open in a file-local pointer that every function here
 * reads or replaces, so a newly added device always displaces the current one.
 */
#include "shell/game_controller.h"

#include "shell/input_events.h"

namespace {

SDL_GameController* openController = nullptr;

void closeController() {
    // Closing before clearing the pointer releases SDL's handle; a null pointer is skipped.
    if (openController) SDL_GameControllerClose(openController);
    openController = nullptr;
}

}  // namespace

SDL_GameController* currentController() { return openController; }

void openFirstController() {
    openController = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
        if (SDL_IsGameController(i)) {
            openController = SDL_GameControllerOpen(i);
            return;
        }
    }
}

void controllerAdded(int deviceIndex) {
    closeController();
    openController = SDL_GameControllerOpen(deviceIndex);
}

void controllerRemoved(InputState& input, SDL_JoystickID instanceId) {
    if (!openController) return;
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(openController);
    // Removal events carry a joystick instance id, not a device index, so the open controller's
    // own instance id is compared; any other device's removal is ignored.
    if (!joystick || SDL_JoystickInstanceID(joystick) != instanceId) return;
    // Flags are cleared first so inputs held on the unplugged pad do not stay down.
    clearControllerFlags(input);
    closeController();
    openFirstController();
}
