/*
 * Stores a captured input in a binding, first resolving clashes among the settings table's
 * important keyboard or controller bindings; other bindings take the input without a check.
 */
#include "ui/bindings.h"

#include "support/controller_inputs.h"

#include <algorithm>

namespace {

// Controller bindings are unbound at CONTROLLER_UNBOUND, keyboard bindings at scancode 0.
int32_t unboundValue(const Setting& setting) { return setting.type == SETTING_CBIND ? CONTROLLER_UNBOUND : 0; }

}  // namespace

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
                // Returns early, so the captured input is not stored and this setting stays
                // unbound.
                return;
            } else {
                // Swap: the other binding takes this one's old input before this one takes the
                // captured input.
                other->value = setting->value;
            }
            // Only the first clashing binding is resolved.
            break;
        }
    }
    setting->value = captured;
}
