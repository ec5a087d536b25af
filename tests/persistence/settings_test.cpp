/*
 * Tests the settings table: a schema file declares each setting's type, default and flags, and a
 * settings file stores user values as one JSON object of prefixed strings. The fixture loads a
 * small schema with test key names under a temporary save folder and keeps the schema's printed
 * warnings. Tests cover text-to-value conversion per type, display text, the exact written file,
 * which stored values are accepted, and round trips through the save folder.
 */
#include "persistence/settings.h"

#include "support/files.h"
#include "support_code/temp_save_folder.h"
#include "support_code/test_key_names.h"
#include "support_code/test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// A table loaded from the small schema fixture.
class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        // Test key names are installed before loading so keybind defaults match the TEST_KEY
        // values the cases expect.
        useTestKeyNames();
        testing::internal::CaptureStdout();
        table.loadSchema(fixturePath("settings_schema.txt"));
        schemaOutput = testing::internal::GetCapturedStdout();
    }
    TempSaveFolder save;
    SettingsTable table;
    std::string schemaOutput;
};

TEST_F(SettingsTest, SchemaDeclaresTypedDefaultsAndControllerTwins) {
    struct Case {
        const char* name;
        uint32_t type;
        int32_t value;
        uint8_t nullable;
    } cases[] = {
        {"fullscreen", SETTING_BOOL, 0, 0},
        {"main volume", SETTING_VOLUME, 3, 0},
        {"hold to move", SETTING_SPEED, 2, 0},
        {"strange", SETTING_NONE, 16, 0},
        {"undo", SETTING_KEYBIND, TEST_KEY_Z, 0},
        {"c_undo", SETTING_CBIND, 1, 0},
        {"undo (alt)", SETTING_KEYBIND, TEST_KEY_BACKSPACE, 1},
        {"c_undo (alt)", SETTING_CBIND, 31, 1},
        {"zoom", SETTING_KEYBIND, TEST_KEY_TAB, 0},
        {"c_zoom", SETTING_CBIND, 3, 0},
        // The line that is not JSON gives an empty name of no type.
        {"", SETTING_NONE, 0, 0},
    };
    for (const Case& c : cases) {
        // Each keybind gets a c_ twin of controller type and the (alt) entries are nullable; value
        // and default must start equal.
        const Setting* setting = table.lookup(c.name);
        ASSERT_NE(setting, nullptr) << c.name;
        EXPECT_EQ(setting->type, c.type) << c.name;
        EXPECT_EQ(setting->value, c.value) << c.name;
        EXPECT_EQ(setting->defaultValue, c.value) << c.name;
        EXPECT_EQ(setting->nullable, c.nullable) << c.name;
    }
    // The boolean fullscreen gets no controller twin, and value gives 0 for a name the table
    // lacks.
    EXPECT_EQ(table.lookup("c_fullscreen"), nullptr);
    EXPECT_EQ(table.value("no such setting"), 0);
    EXPECT_EQ(table.value("main volume"), 3);
    EXPECT_EQ(schemaOutput, fixturePath("settings_schema.txt") + " line 9 is not a settings object\n");

    // Important lists hold the marked bindings in schema order, by record.
    ASSERT_EQ(table.importantKeybinds().size(), 2u);
    // The lists hold pointers to the table's own records, so comparing with lookup checks identity
    // rather than equal values.
    EXPECT_EQ(table.importantKeybinds()[0], table.lookup("undo"));
    EXPECT_EQ(table.importantKeybinds()[1], table.lookup("undo (alt)"));
    ASSERT_EQ(table.importantControllerBinds().size(), 2u);
    EXPECT_EQ(table.importantControllerBinds()[0], table.lookup("c_undo"));
    EXPECT_EQ(table.importantControllerBinds()[1], table.lookup("c_undo (alt)"));

    // Loading again rebuilds rather than doubles the lists.
    testing::internal::CaptureStdout();
    table.loadSchema(fixturePath("settings_schema.txt"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(table.importantKeybinds().size(), 2u);
}

TEST(SettingsSchema, AMissingSchemaLeavesTheTableEmpty) {
    useTestKeyNames();
    SettingsTable table;
    testing::internal::CaptureStdout();
    table.loadSchema(fixturePath("no such schema.txt"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "file " + fixturePath("no such schema.txt") + " can't be read!\n");
    // The table has no entries at all, and value falls back to 0 for any name.
    EXPECT_TRUE(table.entries().begin() == table.entries().end());
    EXPECT_EQ(table.value("fullscreen"), 0);
}

TEST(SettingsText, ValueFromText) {
    useTestKeyNames();
    struct Case {
        const char* type;
        const char* text;
        int32_t value;
    } cases[] = {
        {"volume", "4", 4},       {"bool", "-1", -1},       {"speed", "+2", 2},
        {"bool", "0x1F", 31},     {"bool", "0X1f", 31},     {"bool", "010", 8},
        {"bool", "09", 0},        {"bool", "0x", 0},        {"bool", "12abc", 12},
        {"bool", "abc", 0},       {"bool", "", 0},          {"bool", "-", 0},
        {"bool", "99999999999", 2147483647},                {"bool", "-99999999999", -2147483647 - 1},
        {"keybind", "Left", TEST_KEY_LEFT},             {"keybind", "Escape", TEST_KEY_ESCAPE},
        {"keybind", "no such key", 0},                      {"keybind", "", 0},
        {"cbind", "touchpad", 20}, {"cbind", "left trigger", 29}, {"cbind", "A", 31},
        {"cbind", "a", 0},        {"cbind", "", 31},
    };
    // Numbers follow C integer syntax with base prefixes and stop at the first invalid character,
    // so 09 reads as 0, and out-of-range numbers clamp to the int32 limits. Controller names match
    // exactly: "a" is 0, while "A" and the empty name both give 31.
    for (const Case& c : cases) EXPECT_EQ(SettingsTable::valueFromText(c.type, c.text), c.value) << c.type << " " << c.text;
}

TEST(SettingsText, DisplayText) {
    useTestKeyNames();
    struct Case {
        uint32_t type;
        int32_t value;
        const char* text;
    } cases[] = {
        {SETTING_BOOL, 0, "off"},          {SETTING_BOOL, 1, "on"},
        {SETTING_VOLUME, 0, "0%"},         {SETTING_VOLUME, 3, "75%"},      {SETTING_VOLUME, 4, "100%"},
        {SETTING_VOLUME, 333333333, "100%"},                                {SETTING_VOLUME, -9, "0%"},
        {SETTING_SPEED, 0, "off"},         {SETTING_SPEED, 1, "slow"},      {SETTING_SPEED, 2, "fast"},
        {SETTING_SPEED, 3, ""},            {SETTING_KEYBIND, TEST_KEY_A, "A"},
        {SETTING_KEYBIND, TEST_KEY_RETURN, "Return"},                   {SETTING_KEYBIND, 0, ""},
        {SETTING_KEYBIND, -5, ""},         {SETTING_KEYBIND, 100000, ""},
        {SETTING_CBIND, 0, "a"},           {SETTING_CBIND, 30, "right trigger"},
        {SETTING_CBIND, 31, ""},           {SETTING_CBIND, -1, ""},
        {SETTING_NONE, 5, "error"},
    };
    for (const Case& c : cases) {
        // Volume shows 25% per step clamped to 0 to 4, speed names only 0 to 2, keybinds outside
        // the known keys and controller values of 31 or below 0 show empty text, and an unknown
        // type shows "error".
        EXPECT_EQ(SettingsTable::displayText({c.type, c.value, 0, 0}), c.text) << c.type << " " << c.value;
    }
}

TEST(SettingsFile, WritesOneSortedLine) {
    useTestKeyNames();
    SettingsTable table;
    table.insert("b", {SETTING_BOOL, 1, 0, 0});
    table.insert("a", {SETTING_KEYBIND, 4, 4, 0});
    // Entries are sorted by name, keybinds take a k prefix and others an i prefix, and each pair
    // is followed by a comma, the last one too.
    EXPECT_EQ(table.fileText(), R"({"a":"k4","b":"i1",})");

    // Keybinds are stored as 16-bit numbers; other types as written.
    table.insert("a", {SETTING_KEYBIND, 65536 + 7, 4, 0});
    table.insert("Z", {SETTING_VOLUME, -3, 0, 0});
    table.insert("say \"x\"", {SETTING_BOOL, 0, 0, 0});
    // 65536 + 7 keeps only its low 16 bits, 7; uppercase Z sorts before lowercase a; quotes in a
    // name are escaped with backslashes.
    EXPECT_EQ(table.fileText(), R"({"Z":"i-3","a":"k7","b":"i1","say \"x\"":"i0",})");
    SettingsTable empty;
    EXPECT_EQ(empty.fileText(), "{}");
}

TEST_F(SettingsTest, StoredValuesApplyOnlyWithTheRightPrefix) {
    struct Case {
        const char* name;
        const char* stored;
        int32_t value;
    } cases[] = {
        {"fullscreen", "i1", 1},          {"undo", "k0x10", 16},
        {"undo", "i7", TEST_KEY_Z},   {"main volume", "k2", 3},
        {"main volume", "i", 3},          {"main volume", "ix", 3},
        {"main volume", "i0", 0},         {"hold to move", "i3", 3},
        {"c_undo", "i31", 31},            {"c_undo", "k2", 1},
        // Values that would index past the inputs or give a negative gain are ignored.
        {"main volume", "i9", 3},         {"main volume", "i-1", 3},
        {"undo", "k-2", TEST_KEY_Z},  {"undo", "k600", TEST_KEY_Z},
        {"c_undo", "i32", 1},             {"c_undo", "i-1", 1},
    };
    for (const Case& c : cases) {
        Setting* setting = table.lookup(c.name);
        int32_t defaultValue = setting->defaultValue;
        setting->value = defaultValue;
        // Each stored string is applied alone after resetting to the default: the prefix must
        // match the type, the number after it must parse, volume must stay within 0 to 4, keybind
        // 600 and negatives are refused, and controller values must stay within 0 to 31; otherwise
        // the default stays.
        table.applyFileText("{\"" + std::string(c.name) + "\":\"" + c.stored + "\"}");
        EXPECT_EQ(setting->value, c.value) << c.name << " " << c.stored;
        EXPECT_EQ(setting->defaultValue, defaultValue);
    }
}

TEST_F(SettingsTest, SaveAndLoadRoundTripThroughTheSaveFolder) {
    // No file yet: defaults stay, and nothing is printed.
    testing::internal::CaptureStdout();
    table.loadFile();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(table.value("main volume"), 3);

    table.lookup("main volume")->value = 1;
    table.lookup("undo")->value = TEST_KEY_U;
    table.lookup("c_undo (alt)")->value = 14;
    ASSERT_TRUE(table.saveFile());
    // The saved file is exactly the fileText line plus a newline, under saveData in the save
    // folder.
    EXPECT_EQ(readFile("saveData/settings.txt"), table.fileText() + "\n");

    SettingsTable again;
    testing::internal::CaptureStdout();
    again.loadSchema(fixturePath("settings_schema.txt"));
    testing::internal::GetCapturedStdout();
    // The schema is loaded first, since stored values are applied only to declared settings.
    again.loadFile();
    EXPECT_EQ(again.value("main volume"), 1);
    EXPECT_EQ(again.value("undo"), TEST_KEY_U);
    EXPECT_EQ(again.value("c_undo (alt)"), 14);
    EXPECT_EQ(again.lookup("main volume")->defaultValue, 3);
    EXPECT_EQ(again.fileText(), table.fileText());
}

TEST_F(SettingsTest, APartialOrBrokenFileKeepsTheRest) {
    // Unknown names are skipped rather than added, and settings missing from the file keep their
    // values.
    writeFile("saveData/settings.txt", R"({"fullscreen":"i1","unknown":"i5"})");
    table.loadFile();
    EXPECT_EQ(table.value("fullscreen"), 1);
    EXPECT_EQ(table.value("main volume"), 3);
    EXPECT_EQ(table.lookup("unknown"), nullptr);

    // The object lacks its closing brace, so nothing is applied and fullscreen keeps the 1 from
    // the first load.
    writeFile("saveData/settings.txt", R"({"fullscreen":"i0", "main volume":"i1")");
    table.loadFile();
    EXPECT_EQ(table.value("fullscreen"), 1);
    EXPECT_EQ(table.value("main volume"), 3);
}

TEST(SettingsFile, NamesWithBackslashesReadBack) {
    useTestKeyNames();
    TempSaveFolder save;
    SettingsTable table;
    // The name's backslash has to survive writing and reading, and the entry after it must read
    // back too.
    table.insert("back\\slash", {SETTING_BOOL, 0, 0, 0});
    table.insert("after", {SETTING_BOOL, 0, 0, 0});
    table.lookup("back\\slash")->value = 1;
    table.lookup("after")->value = 1;
    ASSERT_TRUE(table.saveFile());
    table.lookup("back\\slash")->value = 0;
    table.lookup("after")->value = 0;
    table.loadFile();
    EXPECT_EQ(table.value("back\\slash"), 1);
    EXPECT_EQ(table.value("after"), 1);
}

}  // namespace

// Schema defaults are held to the same ranges as stored values: a volume
// default far out of range once reached the percentage conversion as is.
TEST(SettingsSchema, DefaultsOutOfRangeAreReportedAndClamped) {
    SettingsTable table;
    testing::internal::CaptureStdout();
    // The fixture's volume defaults 333333333 and -9 are each reported with their line and clamped
    // to 4 and 0.
    table.loadSchema(fixturePath("settings/volume_default_out_of_range.txt"));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("line 1: the default 333333333 is out of range"), std::string::npos) << output;
    EXPECT_NE(output.find("line 2: the default -9 is out of range"), std::string::npos) << output;
    EXPECT_EQ(table.lookup("loud")->defaultValue, 4);
    EXPECT_EQ(table.value("loud"), 4);
    EXPECT_EQ(table.value("quiet"), 0);
    EXPECT_EQ(SettingsTable::displayText(*table.lookup("loud")), "100%");
}

// A schema of 512 settings makes a settings file of more than 1024 JSON
// tokens, which must still read back whole: no user setting is dropped.
TEST(SettingsFile, LargeTablesReadBackWhole) {
    TempSaveFolder save;
    SettingsTable table;
    table.loadSchema(fixturePath("settings/schema_of_512_settings.txt"));
    for (int i = 0; i < 512; i++) {
        char name[8];
        // Names run s000 to s511; five bytes with the terminator fit the buffer.
        std::snprintf(name, sizeof name, "s%03d", i);
        // Setting every value to 1 lets a lost entry show up in the file text comparison and in
        // the first and last values.
        table.lookup(name)->value = 1;
    }
    ASSERT_TRUE(table.saveFile());
    SettingsTable again;
    again.loadSchema(fixturePath("settings/schema_of_512_settings.txt"));
    again.loadFile();
    EXPECT_EQ(again.fileText(), table.fileText());
    EXPECT_EQ(again.value("s000"), 1);
    EXPECT_EQ(again.value("s511"), 1);
}
