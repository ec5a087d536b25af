// Controller hot-plugging with SDL's virtual joysticks: the newest controller
// takes over, and unplugging it opens the first remaining one.
#include <SDL.h>
#include <gtest/gtest.h>

#include "shell/game_controller.h"
#include "shell/input_events.h"

namespace {

int attachController() {
    return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
}

SDL_JoystickID instanceOf(SDL_GameController* controller) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

// Hands the queued device events to the controller code as the main loop does.
void deliverDeviceEvents(InputState& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_CONTROLLERDEVICEADDED) controllerAdded(event.cdevice.which);
        if (event.type == SDL_CONTROLLERDEVICEREMOVED) controllerRemoved(input, event.cdevice.which);
    }
}

}  // namespace

TEST(GameController, NewestTakesOverAndUnpluggingFallsBack) {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    InputState input;
    openFirstController();
    EXPECT_EQ(currentController(), nullptr);

    int first = attachController();
    ASSERT_GE(first, 0) << SDL_GetError();
    deliverDeviceEvents(input);
    ASSERT_NE(currentController(), nullptr);
    SDL_JoystickID firstId = instanceOf(currentController());

    int second = attachController();
    ASSERT_GE(second, 0) << SDL_GetError();
    deliverDeviceEvents(input);
    ASSERT_NE(currentController(), nullptr);
    SDL_JoystickID secondId = instanceOf(currentController());
    EXPECT_NE(secondId, firstId);

    // Removing a controller that is not the open one changes nothing.
    controllerRemoved(input, firstId + secondId + 100);
    EXPECT_EQ(instanceOf(currentController()), secondId);

    input.controller[SDL_CONTROLLER_BUTTON_A] = true;
    ASSERT_EQ(SDL_JoystickDetachVirtual(second), 0) << SDL_GetError();
    deliverDeviceEvents(input);
    ASSERT_NE(currentController(), nullptr);
    EXPECT_EQ(instanceOf(currentController()), firstId);
    EXPECT_FALSE(input.controller[SDL_CONTROLLER_BUTTON_A]) << "flags are cleared with the unplugged controller";

    SDL_JoystickDetachVirtual(0);
    deliverDeviceEvents(input);
    EXPECT_EQ(currentController(), nullptr);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
