#include "ui/bindings.h"

#include "support/controller_inputs.h"

#include <algorithm>
#include <cstring>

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

int32_t unboundValue(const Setting& setting) { return setting.type == SETTING_CBIND ? CONTROLLER_UNBOUND : 0; }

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

bool isImportantBinding(const SettingsTable& settings, const Setting* setting) {
    if (!setting) return false;
    auto listed = [setting](const std::vector<Setting*>& list) {
        return std::find(list.begin(), list.end(), setting) != list.end();
    };
    if (setting->type == SETTING_KEYBIND) return listed(settings.importantKeybinds());
    if (setting->type == SETTING_CBIND) return listed(settings.importantControllerBinds());
    return false;
}

void resolveRebinding(SettingsTable& settings, Setting* setting, int32_t captured) {
    if (isImportantBinding(settings, setting)) {
        const std::vector<Setting*>& list =
            setting->type == SETTING_KEYBIND ? settings.importantKeybinds() : settings.importantControllerBinds();
        for (Setting* other : list) {
            if (other == setting || other->value != captured) continue;
            if (other->nullable) {
                other->value = unboundValue(*other);
            } else if (setting->nullable) {
                setting->value = unboundValue(*setting);
                return;
            } else {
                other->value = setting->value;
            }
            break;
        }
    }
    setting->value = captured;
}
