// The frame render as the simulator's screenshots show it: a small room
// covered in fog (nearly white clouds) photographed with post-processing on
// and off. Both give the whole picture; the bloom brightens the fog but keeps
// its cloud shading, while the side panel and the clearing round the player,
// which have no bright parts, come out the same either way.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support_code/pictures.h"
#include "support_code/room_maps.h"

namespace {

constexpr int ROOM = 202;

// A screenshot with the measures the comparison needs.
struct Screenshot : Picture {
    // Mean of the three channels over a rectangle.
    double mean(unsigned left, unsigned top, unsigned right, unsigned bottom) const {
        double sum = 0;
        for (unsigned y = top; y < bottom; y++)
            for (unsigned x = left; x < right; x++)
                for (int c = 0; c < 3; c++) sum += at(x, y)[c];
        return sum / (3.0 * (right - left) * (bottom - top));
    }
    // Standard deviation of the green channel over a rectangle.
    double spread(unsigned left, unsigned top, unsigned right, unsigned bottom) const {
        double sum = 0, squares = 0, count = 0;
        for (unsigned y = top; y < bottom; y++)
            for (unsigned x = left; x < right; x++) {
                double g = at(x, y)[1];
                sum += g;
                squares += g * g;
                count++;
            }
        double mean = sum / count;
        return std::sqrt(squares / count - mean * mean);
    }
};

class FrameScreenshot : public testing::Test {
protected:
    void SetUp() override {
        linkDrawingData(data);
        data.writeRoom(ROOM, roomFileFromMap(openRoomMap()));
    }

    Screenshot shoot(bool postProcessing) {
        const std::string file = (data.path() / (postProcessing ? "on.png" : "off.png")).string();
        return {simulatorScreenshot(data,
                                    {"--data", data.path().string(), "--room", std::to_string(ROOM), "--fog", "--set",
                                     postProcessing ? "post processing=1" : "post processing=0", "--set",
                                     "particles=0", "--frames", "20"},
                                    file)};
    }

    TempDataFolder data;
};

}  // namespace

TEST_F(FrameScreenshot, BloomBrightensFogAndLeavesThePanelAlone) {
    const Screenshot off = shoot(false);
    const Screenshot on = shoot(true);
    ASSERT_EQ(off.width, 960u);
    ASSERT_EQ(on.width, 960u);
    ASSERT_EQ(on.height, 540u);

    // The panel: the same picture either way.
    int panelDifferences = 0;
    for (unsigned y = 0; y < 540; y += 3)
        for (unsigned x = 560; x < 960; x += 3)
            for (int c = 0; c < 3; c++) panelDifferences += std::abs(on.at(x, y)[c] - off.at(x, y)[c]) > 1 ? 1 : 0;
    EXPECT_EQ(panelDifferences, 0);

    // The fog far from the clearing round the player is brighter...
    EXPECT_GT(on.mean(20, 20, 160, 160), off.mean(20, 20, 160, 160) + 2.0);
    // ...and keeps most of its shading rather than turning flat white.
    EXPECT_GT(on.spread(20, 20, 160, 160), off.spread(20, 20, 160, 160) * 0.5);
    // The clearing's middle, far from any fog, is untouched.
    const std::array<int, 4> middleOff = off.at(270, 270), middleOn = on.at(270, 270);
    for (int c = 0; c < 3; c++) EXPECT_NEAR(middleOn[c], middleOff[c], 1) << c;
}
