/*
 * Pins down the numbers behind a window resize. toInt16 rounds a value and gives nothing when the
 * result does not fit in 16 bits; planResize works out the new sizes, or an invalid plan when one
 * of them does not fit. An empty size in a valid plan leaves that control as it is.
 */
#include "core/resize_layout.h"

#include <gtest/gtest.h>

using namespace sorvanta;

TEST(ResizeLayout, ConversionRoundsHalfToEvenWithinSixteenBits)
{
    // Rounding comes before the range check: 32767.5 rounds to the even 32768 and is refused,
    // while -32768.5 rounds to -32768 and fits.
    EXPECT_EQ(toInt16(3495.5), 3496);
    EXPECT_EQ(toInt16(3494.5), 3494);
    EXPECT_EQ(toInt16(-0.5), 0);
    EXPECT_EQ(toInt16(32767.4), 32767);
    EXPECT_FALSE(toInt16(32767.5).has_value());
    EXPECT_EQ(toInt16(-32768.5), -32768);
    EXPECT_FALSE(toInt16(-32769).has_value());
}

TEST(ResizeLayout, TableOfClientSizes)
{
    struct Row {
        const char* name;
        float width, height;
        bool valid;
        std::optional<std::int16_t> halfWidth;
        float textHeight;
        std::optional<int> folderListHeight;
    };
    const Row rows[] = {
        {"initial client area", 7380, 5310, true, 3690, 5310, 3255},
        {"width 6990 keeps the columns", 6990, 5310, true, std::nullopt, 5310, 3255},
        {"width 6991 gives 3496", 6991, 5310, true, 3496, 5310, 3255},
        {"minimised", 0, 0, true, std::nullopt, 0, std::nullopt},
        {"free height 400 stops after the text pane", 7380, 1735, true, 3690, 1735, std::nullopt},
        {"free height 401 asks for a negative height", 7380, 1736, true, 3690, 1736, -319},
        {"height 34102.5 changes nothing", 7380, 34102.5f, false, std::nullopt, 0, std::nullopt},
        {"width 65535 changes nothing", 65535, 5310, false, std::nullopt, 0, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The free height is height - 300 - 1035, and above 400 the folder list gets that less
        // 720: 5310 gives 3975 and so 3255, 1736 gives 401 and so -319. Height 34102.5 leaves
        // 32767.5 and width 65535 halves to 32767.5, and both round past 16 bits.
        const ResizePlan plan = planResize(row.width, row.height, 300, 1035, 720);
        EXPECT_EQ(plan.valid, row.valid);
        // The other columns of an invalid row are fillers and are not compared.
        if (!plan.valid)
            continue;
        EXPECT_EQ(plan.halfWidth, row.halfWidth);
        EXPECT_EQ(plan.textHeight, row.textHeight);
        EXPECT_EQ(plan.folderListHeight, row.folderListHeight);
    }
}
