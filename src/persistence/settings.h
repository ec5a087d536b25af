// The settings table: every user setting, key and controller bindings
// included, is a named integer with a type, a value, a default and a nullable
// flag. The schema file declares them; the settings file in the save folder
// keeps the user's values. Records never move once created, so callers may
// keep pointers; a missing setting reads as 0 everywhere.
#pragma once

#include "support/page_map.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum SETTING_TYPE : uint32_t {
    SETTING_NONE = 0,  // an unknown type name
    SETTING_BOOL = 1,
    SETTING_VOLUME = 2,
    SETTING_KEYBIND = 3,
    SETTING_CBIND = 4,
    SETTING_SPEED = 5,
};

// How key bindings read and show as text: the key code of a key name (0 for
// an unknown name) and the name of a key code ("" for none). The keyboard's
// names come from the input layer (ui/key_names.h), which installs them with
// setKeyNames before any schema is read; until then every name reads as 0.
struct KeyNames {
    int32_t (*keyFromName)(std::string_view name) = nullptr;
    std::string (*nameOfKey)(int32_t key) = nullptr;
};
void setKeyNames(const KeyNames& names);

struct Setting {
    uint32_t type = SETTING_NONE;
    int32_t value = 0;
    int32_t defaultValue = 0;
    // A nullable binding may be left unbound when another binding takes its input.
    uint8_t nullable = 0;
};

class SettingsTable {
public:
    static constexpr const char* SCHEMA_PATH = "build data/defaultSettings.txt";
    static constexpr const char* FILE_PATH = "saveData/settings.txt";

    SettingsTable() = default;
    SettingsTable(const SettingsTable&) = delete;
    SettingsTable& operator=(const SettingsTable&) = delete;

    // Declares every setting of the schema (one JSON object per line) at its
    // default, with a "c_" controller twin for each keyboard binding, and
    // rebuilds the important binding lists.
    void loadSchema(const std::string& path = SCHEMA_PATH);
    // Applies the user's stored values over the defaults; a missing file changes nothing.
    void loadFile(const std::string& path = FILE_PATH);
    // Writes every setting; false (after a message) when the file could not be written.
    bool saveFile(const std::string& path = FILE_PATH) const;

    // The settings file's text: one line, settings sorted by name.
    std::string fileText() const;
    // Applies a settings file's text over the current values.
    void applyFileText(std::string_view text);

    // No lookup allocates.
    Setting* lookup(std::string_view name) { return settings_.lookup(name); }
    const Setting* lookup(std::string_view name) const { return settings_.lookup(name); }
    // The setting's value, 0 when it does not exist.
    int32_t value(std::string_view name) const {
        const Setting* setting = lookup(name);
        return setting ? setting->value : 0;
    }
    // Stores a setting, replacing the record of an equal name in place.
    Setting* insert(std::string_view name, const Setting& setting) { return settings_.insert(name, setting); }

    // Every setting, for menus and the settings file.
    const PageMap<Setting>& entries() const { return settings_; }

    // The bindings marked important in the schema, in schema order: rebinding
    // one of them resolves conflicts with the others of the same list.
    const std::vector<Setting*>& importantKeybinds() const { return importantKeybinds_; }
    const std::vector<Setting*>& importantControllerBinds() const { return importantControllerBinds_; }

    static uint32_t typeFromName(std::string_view typeName);
    // The typed value of a schema text: a key name for "keybind", a controller
    // input name for "cbind", an integer for everything else.
    static int32_t valueFromText(std::string_view typeName, std::string_view text);
    // The text menus show for the setting's value.
    static std::string displayText(const Setting& setting);

private:
    PageMap<Setting> settings_;
    std::vector<Setting*> importantKeybinds_;
    std::vector<Setting*> importantControllerBinds_;
};

