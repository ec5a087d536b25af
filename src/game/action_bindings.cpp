#include "game/action_bindings.h"

#include <cstring>

#include "support/controller_inputs.h"

namespace {

// Action names are short; the "c_" name is built on the stack so that asking
// for an action every frame never allocates.
constexpr size_t MAX_ACTION_NAME = 120;

const Setting* controllerSetting(const SettingsTable& settings, std::string_view action) {
    if (action.size() > MAX_ACTION_NAME) return settings.lookup("c_" + std::string(action));
    char name[MAX_ACTION_NAME + 2] = {'c', '_'};
    std::memcpy(name + 2, action.data(), action.size());
    return settings.lookup(std::string_view(name, action.size() + 2));
}

}  // namespace

bool actionPressed(const SettingsTable& settings, std::string_view action, const InputState& input) {
    if (input.keyPressed(settings.value(action))) return true;
    const Setting* controller = controllerSetting(settings, action);
    int32_t c = controller ? controller->value : 0;
    return c >= 0 && c < CONTROLLER_UNBOUND && input.controllerPressed(c);
}

std::string bindingText(const SettingsTable& settings, std::string_view action, const InputState& input) {
    const Setting* setting = input.controllerInUse ? controllerSetting(settings, action) : settings.lookup(action);
    return setting ? SettingsTable::displayText(*setting) : "???";
}
