/*
 * Checks how a saved window rectangle is brought back onto the screens at hand. placeOnScreen
 * takes the saved values, the window's current rectangle and the screens; a value that is missing
 * or NaN falls back to the current one, and size and position are held within bounds. centredOn
 * puts a given size in the middle of one screen. Mind the order inside the braces: SavedPlacement
 * lists top, left, height, width, while UnitRect lists left, top, width, height.
 */
#include "core/placement_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sorvanta;

namespace {
// 1280 x 900 pixels with a 30-pixel panel at the top, and a second screen of
// 1920 x 1080 to its right.
const UnitRect kLaptop{0, 450, 19200, 13050};
// A pixel is 15 units: 1280 x 15 = 19200 and 1920 x 15 = 28800. The laptop's usable area starts at
// 30 x 15 = 450 and is (900 - 30) x 15 = 13050 high. This screen begins at the laptop's right
// edge.
const UnitRect kMonitor{19200, 0, 28800, 16200};
// Where the window system put a new window, at its created size.
const UnitRect kCurrent{3000, 2000, 7500, 5800};
} // namespace

TEST(PlacementRule, BringsARestoredWindowWholeOntoAScreen)
{
    struct Row {
        const char* name;
        SavedPlacement saved;
        std::vector<UnitRect> screens;
        UnitRect expected;
    };
    // Close to the largest float, so a sum such as left + width overflows to infinity. The result
    // must still be a plain screen rectangle.
    const float huge = 3.402823E+38F;
    // The position's limits follow from the bounded size. With the second screen gone, left 30000
    // becomes 19200 - 8000 = 11200, the rightmost place that shows the whole window; a width of
    // 24000 shrinks to 19200 and can then start only at 0. With no screen known the cap is 32767 x
    // 15 = 491505 units.
    const Row rows[] = {
        {"a placement that fits is kept as saved, fractions too",
         {1234.5F, 600, 6000, 8000},
         {kLaptop},
         {600, 1234.5F, 8000, 6000}},
        {"saved at scale 1 on a large screen: moved and shrunk onto the small one",
         {14000, 20000, 16000, 24000},
         {kLaptop},
         {0, 450, 19200, 13050}},
        {"above the panel: moved down below it", {10, 600, 6000, 8000}, {kLaptop}, {600, 450, 8000, 6000}},
        {"on the second screen: stays there",
         {500, 30000, 6000, 8000},
         {kLaptop, kMonitor},
         {30000, 500, 8000, 6000}},
        {"on a screen that is gone: onto the first",
         {500, 30000, 6000, 8000},
         {kLaptop},
         {11200, 500, 8000, 6000}},
        {"a size of a few units: the minimum that shows the controls",
         {1000, 1000, 7, 1},
         {kLaptop},
         {1000, 1000, kMinimumRestoredWidth, kMinimumRestoredHeight}},
        {"1E+09: at most the screen", {1000, 1000, 1E+09F, 1E+09F}, {kLaptop}, {0, 450, 19200, 13050}},
        {"3.4E+38: at most the screen", {huge, huge, huge, huge}, {kLaptop}, {0, 450, 19200, 13050}},
        {"only left saved: top stays where the window system put it",
         {std::nullopt, 500, std::nullopt, std::nullopt},
         {kLaptop},
         {500, 2000, 7500, 5800}},
        {"only top saved: left stays where the window system put it",
         {900, std::nullopt, std::nullopt, std::nullopt},
         {kLaptop},
         {3000, 900, 7500, 5800}},
        {"nothing saved: the window stays as it is", {}, {kLaptop}, kCurrent},
        {"no screen known: sizes still within bounds",
         {huge, 10, 1E+09F, 3},
         {},
         {10, 32767.0F * 15, kMinimumRestoredWidth, 32767.0F * 15}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const UnitRect r = placeOnScreen(row.saved, kCurrent, row.screens);
        EXPECT_EQ(r.left, row.expected.left);
        EXPECT_EQ(r.top, row.expected.top);
        EXPECT_EQ(r.width, row.expected.width);
        EXPECT_EQ(r.height, row.expected.height);
    }
}

// NaN compares false with every number, so a simple bounds check can let it through. The
// comparisons below would catch that, as NaN does not even equal itself.
TEST(PlacementRule, ValuesThatAreNoNumberLeaveTheWindowAsItIs)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const UnitRect r = placeOnScreen({nan, nan, nan, nan}, kCurrent, {kLaptop});
    EXPECT_EQ(r.left, kCurrent.left);
    EXPECT_EQ(r.top, kCurrent.top);
    EXPECT_EQ(r.width, kCurrent.width);
    EXPECT_EQ(r.height, kCurrent.height);
}

TEST(PlacementRule, CentresByTheOuterSize)
{
    // Left is 11700 / 2 = 5850 and top is 450 + 7250 / 2 = 4075. The screen's own top is added to
    // half the free height, which keeps the window below the panel.
    const UnitRect r = centredOn(kLaptop, 7500, 5800);
    EXPECT_EQ(r.left, (19200 - 7500) / 2.0F);
    EXPECT_EQ(r.top, 450 + (13050 - 5800) / 2.0F);
}
