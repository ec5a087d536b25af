// Replays: one parameterised test plays every file in fixtures/replays through
// the real runeglade-sim and looks for the fragments its JSON outcome must hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "support_code/replays.h"
#include "support_code/test_paths.h"

namespace {

class ReplayTest : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ReplayTest, OutcomeMatches) {
    Replay replay;
    const std::string malformed = readReplay(fixturePath("replays/" + GetParam() + ".replay"), replay);
    ASSERT_EQ(malformed, "");
    ToolRun run = playReplay(replay);
    EXPECT_EQ(run.status, replay.status) << run.output;
    for (const std::string& fragment : replay.expected)
        EXPECT_NE(run.output.find(fragment), std::string::npos) << "missing " << fragment << " in " << run.output;
}

INSTANTIATE_TEST_SUITE_P(Replays, ReplayTest, ::testing::ValuesIn(replayNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });
