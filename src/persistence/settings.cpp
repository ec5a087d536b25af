/*
 * Keeps the settings table in step with two files: loadSchema turns each schema line into a typed
 * default, pulls it into its type's range and gives every keyboard binding a controller twin;
 * loadFile lays the stored user values over those defaults, keeping only values with the right
 * prefix and in range; fileText writes them back sorted by name. Key names go through the pointers
 * installed by setKeyNames, so keybind defaults read before that call come out as 0.
 */
#include "persistence/settings.h"

#include "support/controller_inputs.h"
#include "support/files.h"
#include "support/flat_json.h"
#include "support/input_state.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

namespace {

// Empty until setKeyNames runs; valueFromText and displayText check each pointer before calling
// it.
KeyNames keyNames;

// Letters count from 10 in either case; 99 lies above every base parseInteger uses, so any other
// character ends a number.
int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

// Reads an integer with optional sign in decimal, hexadecimal after "0x" or
// octal after a leading zero, clamped to 32 bits; false when the text does not
// start with a number.
bool parseInteger(std::string_view text, int32_t& result) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) i++;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    // A leading zero means octal unless "0x" is followed by a hex digit: "017" reads as 15, "0x1F"
    // as 31, and "0x" alone as octal 0.
    if (i < text.size() && text[i] == '0') {
        base = 8;
        if (i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') && digitValue(text[i + 2]) < 16) {
            base = 16;
            i += 2;
        }
    }
    int64_t magnitude = 0;
    size_t digits = 0;
    for (; i < text.size() && digitValue(text[i]) < base; i++, digits++) {
        // Capping at 2^32 keeps the int64 from overflowing on long digit strings yet stays outside
        // int32 in both signs, so the clamp below turns "-99999999999" into INT32_MIN.
        magnitude = std::min<int64_t>(magnitude * base + digitValue(text[i]), int64_t{1} << 32);
    }
    // Text after the digits is ignored: "12abc" reads as 12.
    if (digits == 0) return false;
    int64_t signedValue = negative ? -magnitude : magnitude;
    result = static_cast<int32_t>(std::clamp<int64_t>(signedValue, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
    return true;
}

// Values a stored file may hold for each type; others would index past the
// input flags or give a negative volume gain.
bool storableValue(uint32_t type, int32_t value) {
    switch (type) {
    case SETTING_VOLUME: return value >= 0 && value <= 4;
    case SETTING_KEYBIND: return value >= 0 && value < KEY_COUNT;
    case SETTING_CBIND: return value >= 0 && value <= CONTROLLER_UNBOUND;
    default: return true;
    }
}

// The nearest value the type allows: a schema default out of range is held
// to the same ranges as a stored value.
int32_t nearestStorable(uint32_t type, int32_t value) {
    switch (type) {
    case SETTING_VOLUME: return std::clamp(value, 0, 4);
    // An out-of-range binding falls back to 0 for a key and to unbound for a controller rather
    // than to the nearest end; a volume of 7 becomes 4.
    case SETTING_KEYBIND: return storableValue(type, value) ? value : 0;
    case SETTING_CBIND: return storableValue(type, value) ? value : CONTROLLER_UNBOUND;
    default: return value;
    }
}

// A volume's percentage; values outside 0 to 4 show as the nearest end.
int volumePercent(int32_t value) { return static_cast<int>(std::clamp(value, 0, 4) * 0.25 * 100 + 0.5); }

// Double quotes and backslashes are escaped so every name reads back.
void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
}

std::string unescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        // Only a backslash before a quote or a backslash is dropped, matching appendEscaped; a
        // lone backslash is kept.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) i++;
        out += text[i];
    }
    return out;
}

}  // namespace

void setKeyNames(const KeyNames& names) { keyNames = names; }

uint32_t SettingsTable::typeFromName(std::string_view typeName) {
    if (typeName == "bool") return SETTING_BOOL;
    if (typeName == "volume") return SETTING_VOLUME;
    if (typeName == "keybind") return SETTING_KEYBIND;
    if (typeName == "cbind") return SETTING_CBIND;
    if (typeName == "speed") return SETTING_SPEED;
    return SETTING_NONE;
}

int32_t SettingsTable::valueFromText(std::string_view typeName, std::string_view text) {
    // Without installed key names every keybind text reads as 0, as does any other text that does
    // not start with an integer.
    if (typeName == "keybind") return keyNames.keyFromName ? keyNames.keyFromName(text) : 0;
    if (typeName == "cbind") return controllerInputFromName(text);
    int32_t value = 0;
    return parseInteger(text, value) ? value : 0;
}

std::string SettingsTable::displayText(const Setting& setting) {
    switch (setting.type) {
    case SETTING_BOOL: return setting.value ? "on" : "off";
    case SETTING_VOLUME: return std::to_string(volumePercent(setting.value)) + "%";
    case SETTING_KEYBIND:
        return keyNames.nameOfKey ? keyNames.nameOfKey(setting.value) : "";
    case SETTING_CBIND: return std::string(controllerInputName(setting.value));
    case SETTING_SPEED:
        switch (setting.value) {
        case 0: return "off";
        case 1: return "slow";
        case 2: return "fast";
        default: return "";
        }
    default: return "error";
    }
}

void SettingsTable::loadSchema(const std::string& path) {
    // Only the important lists are cleared: records already in the table stay, and insert replaces
    // an equal name in place, so the pointers callers hold survive a reload.
    importantKeybinds_.clear();
    importantControllerBinds_.clear();
    std::vector<std::string> lines = readLines(path);
    for (size_t number = 0; number < lines.size(); number++) {
        if (lines[number].empty()) continue;
        FlatJson pairs = readFlatJson(lines[number]);
        if (pairs.empty()) std::cout << path << " line " << number + 1 << " is not a settings object\n";
        std::string_view name = flatJsonValue(pairs, "name");
        std::string_view typeName = flatJsonValue(pairs, "type");
        const uint32_t type = typeFromName(typeName);
        int32_t value = valueFromText(typeName, flatJsonValue(pairs, "default"));
        // The table never starts from a value applyFileText would refuse.
        if (!storableValue(type, value)) {
            std::cout << path << " line " << number + 1 << ": the default " << value << " is out of range\n";
            value = nearestStorable(type, value);
        }
        uint8_t nullable = flatJsonValue(pairs, "nullable") == "true";
        Setting* setting = insert(name, {type, value, value, nullable});
        // Only keyboard bindings go on: each gets a "c_" twin whose default is the controller
        // input named by cDefault and which shares the nullable flag.
        if (setting->type != SETTING_KEYBIND) continue;

        bool important = flatJsonValue(pairs, "importantKeybind") == "true";
        if (important) importantKeybinds_.push_back(setting);
        int32_t controllerValue = valueFromText("cbind", flatJsonValue(pairs, "cDefault"));
        Setting* twin = insert("c_" + std::string(name), {SETTING_CBIND, controllerValue, controllerValue, nullable});
        // The twin joins the controller list exactly when its key joins the keyboard list, so both
        // lists keep the same schema order.
        if (important) importantControllerBinds_.push_back(twin);
    }
}

std::string SettingsTable::fileText() const {
    std::vector<std::pair<std::string_view, const Setting*>> sorted;
    for (auto entry : settings_) sorted.emplace_back(entry.key, &entry.value);
    std::sort(sorted.begin(), sorted.end());
    std::string text = "{";
    for (const auto& [name, setting] : sorted) {
        text += '"';
        appendEscaped(text, name);
        text += "\":\"";
        if (setting->type == SETTING_KEYBIND) {
            // Keybinds carry a k prefix and are cut to 16 bits, all other types an i, so a value
            // stored under one kind is not read back into the other: key 65 is written "k65",
            // volume 3 "i3".
            text += 'k' + std::to_string(static_cast<int16_t>(setting->value));
        } else {
            text += 'i' + std::to_string(setting->value);
        }
        text += "\",";
    }
    return text + "}";
}

void SettingsTable::applyFileText(std::string_view text) {
    // One pair per setting: a large table's file holds more than the token
    // limit of small texts, and reading it must not drop any setting.
    for (const auto& [key, stored] : readFlatJson(text, text.size())) {
        // Names the table lacks and values too short for a prefix and a digit are skipped.
        Setting* setting = lookup(unescaped(key));
        if (!setting || stored.size() < 2) continue;
        char prefix = setting->type == SETTING_KEYBIND ? 'k' : 'i';
        int32_t value = 0;
        // A value is kept only with its type's prefix and in range, otherwise the current value
        // stays: "k-1" for a keybind or "i9" for a volume changes nothing.
        if (stored[0] == prefix && parseInteger(std::string_view(stored).substr(1), value) &&
            storableValue(setting->type, value)) {
            setting->value = value;
        }
    }
}

void SettingsTable::loadFile(const std::string& path) {
    if (!fileExists(path)) return;
    applyFileText(readFile(path));
}

bool SettingsTable::saveFile(const std::string& path) const { return writeFile(path, fileText()); }
