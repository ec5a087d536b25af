// The rebinding side of the input bindings: which bindings are important and
// how capturing a new input for one resolves clashes. Asking whether an
// action was pressed, and how its binding reads, is game/action_bindings.h.
#pragma once

#include "game/action_bindings.h"
#include "persistence/settings.h"

#include <string>
#include <string_view>

// Bindings are read from text by SettingsTable::valueFromText ("keybind",
// "cbind").

// True for a setting on the important keyboard or controller binding list.
bool isImportantBinding(const SettingsTable& settings, const Setting* setting);

// Binds `setting` to the captured key or controller input `captured`. An
// important binding resolves a clash with another important binding of its
// kind: a nullable other loses its binding, else a nullable `setting` is
// left unbound, else the two swap. Nothing is saved here.
void resolveRebinding(SettingsTable& settings, Setting* setting, int32_t captured);
