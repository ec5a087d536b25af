// Reading settings by name, as the game does every frame: a value lookup in
// the shipped settings table against a std::unordered_map with the same names
// (transparent hash, no allocation either), and one frame's binding reads.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "baseline_report.h"
#include "game/action_bindings.h"
#include "persistence/settings.h"
#include "support/input_state.h"
#include "ui/key_names.h"

namespace {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

SettingsTable& shippedSettings() {
    static SettingsTable table;
    static bool loaded = false;
    if (!loaded) {
        useKeyboardKeyNames();
        table.loadSchema();  // run from the build folder, as `make bench` does
        loaded = true;
    }
    return table;
}

std::vector<std::string> settingNames() {
    std::vector<std::string> names;
    for (auto entry : shippedSettings().entries()) names.emplace_back(entry.key);
    return names;
}

void SettingsTableValue(benchmark::State& state) {
    const SettingsTable& table = shippedSettings();
    std::vector<std::string> names = settingNames();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.value(names[i]));
        i = (i + 1) % names.size();
    }
}
BENCHMARK(SettingsTableValue);

void UnorderedMapValue(benchmark::State& state) {
    std::unordered_map<std::string, Setting, NameHash, std::equal_to<>> map;
    for (auto entry : shippedSettings().entries()) map.emplace(entry.key, entry.value);
    std::vector<std::string> names = settingNames();
    size_t i = 0;
    for (auto _ : state) {
        auto found = map.find(std::string_view(names[i]));
        benchmark::DoNotOptimize(found == map.end() ? 0 : found->second.value);
        i = (i + 1) % names.size();
    }
}
BENCHMARK(UnorderedMapValue);

// The per-frame reads: pause and zoom as actions, then the twenty movement,
// undo and action bindings.
void FrameOfBindingReads(benchmark::State& state) {
    const SettingsTable& table = shippedSettings();
    const char* bindings[] = {"left", "right", "up", "down", "undo", "action", "left (alt)", "right (alt)",
                              "up (alt)", "down (alt)", "c_left", "c_right", "c_up", "c_down", "c_undo",
                              "c_action", "c_left (alt)", "c_right (alt)", "c_up (alt)", "c_down (alt)"};
    const InputState input;
    for (auto _ : state) {
        int sum = actionPressed(table, "pause", input) + actionPressed(table, "zoom", input);
        for (const char* name : bindings) sum += table.value(name);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(FrameOfBindingReads);

}  // namespace

int main(int argc, char** argv) {
    return runWithBaselines(argc, argv, {{"SettingsTableValue", "UnorderedMapValue", "setting value by name"}});
}
