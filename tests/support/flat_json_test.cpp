#include "support/flat_json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FlatJson, PairsKeepTheirRawValueText) {
    struct Case {
        const char* text;
        FlatJson pairs;
    } cases[] = {
        {R"({"name": "main volume", "type":"volume", "default": 4})",
         {{"name", "main volume"}, {"type", "volume"}, {"default", "4"}}},
        // Escapes stay as written; the string ends at the first unescaped quote.
        {R"({"a": "say \"hi\"\n", "b": "\u00e9\\"})", {{"a", R"(say \"hi\"\n)"}, {"b", R"(\u00e9\\)"}}},
        // Objects and arrays give their whole text, and nested keys are collected too.
        {R"({"outer": {"inner": [1, 2]}, "list": [true, null]})",
         {{"outer", R"({"inner": [1, 2]})"}, {"inner", "[1, 2]"}, {"list", "[true, null]"}}},
        // A later pair replaces an earlier one.
        {R"({"k": "first", "k": "second"})", {{"k", "second"}}},
        // Bare keys, primitives and a trailing comma are accepted.
        {"{bare: -0x1F, \"t\": true,}", {{"bare", "-0x1F"}, {"t", "true"}}},
        // A key with nothing after its colon has no pair.
        {R"({"a": })", {}},
        {R"({"a":, "b": 1})", {{"b", "1"}}},
        {"", {}},
        {"plain text", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(readFlatJson(c.text), c.pairs) << c.text;
}

TEST(FlatJson, MalformedTextsYieldNoPairs) {
    const char* cases[] = {
        R"({"a": 1)",           // unclosed object
        R"({"a": 1}})",         // extra closing brace
        R"({"a": [1, 2}})",     // bracket kinds crossed
        R"(["a": 1])" "]",      // stray closing bracket
        R"({"a": "open)",       // unterminated string
        R"({"a": "bad \q"})",   // unknown escape
        R"({"a": "\u12G4"})",   // short unicode escape
        "{\"a\": \"ends with \\",
        "{\"a\": caf\xc3\xa9}",  // bytes outside printable ASCII in a primitive
    };
    for (const char* text : cases) EXPECT_TRUE(readFlatJson(text).empty()) << text;
}

TEST(FlatJson, TokenLimitIs1024) {
    // One object token plus 2 tokens per pair.
    auto objectWithPairs = [](int count) {
        std::string text = "{";
        for (int i = 0; i < count; i++) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        return text + "}";
    };
    // 1 + 2 * 511 = 1023 tokens, then an extra primitive makes 1024.
    EXPECT_EQ(readFlatJson(objectWithPairs(511) + " x").size(), 511u);
    EXPECT_TRUE(readFlatJson(objectWithPairs(512)).empty());
}

TEST(FlatJson, MissingKeysReadAsEmptyText) {
    FlatJson pairs = readFlatJson(R"({"a": "1"})");
    EXPECT_EQ(flatJsonValue(pairs, "a"), "1");
    EXPECT_EQ(flatJsonValue(pairs, "b"), "");
}

}  // namespace
