/*
 * Checks screenFitScale, which gets a display's usable size, its scale and the factor in force,
 * and returns a new interface factor or nothing when none is needed. The cases cover fitting
 * sizes, short and narrow displays, and a larger scale that makes the interface grow.
 */
#include "core/ScreenFit.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

namespace
{
struct ScreenFitCase : NamedCase<>
{
    int width;
    int height;
    double scale;
    std::optional<float> expected;
};

// Lets gtest describe a failing case by its name, size and scale.
void PrintTo(const ScreenFitCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.width << "x" << c.height << " at scale " << c.scale << ")";
}

class ScreenFitTest : public ::testing::TestWithParam<ScreenFitCase>
{
};

TEST_P(ScreenFitTest, GivesTheFactorForTheUsableArea)
{
    const auto& c = GetParam();
    // A factor of 1.0 in force means any needed factor comes back.
    const auto factor = core::screenFitScale(c.width, c.height, c.scale, 1.0f);

    // Checks that a factor is present before comparing its value, so an unexpected nullopt is
    // never dereferenced.
    ASSERT_EQ(factor.has_value(), c.expected.has_value());
    if (c.expected)
        EXPECT_FLOAT_EQ(*factor, *c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, ScreenFitTest,
    ::testing::Values(ScreenFitCase{"FitsExactly", 1024, 815, 1.0, std::nullopt},
                      ScreenFitCase{"OnePixelTooShort", 1024, 814, 1.0, 0.89f},
                      ScreenFitCase{"Wide1366x728", 1366, 728, 1.0, 0.80f},
                      ScreenFitCase{"Short1280x690", 1280, 690, 1.0, 0.76f},
                      ScreenFitCase{"FullHdFits", 1920, 1040, 1.0, std::nullopt},
                      // The test uses the scale, the ratio does not: the interface grows.
                      ScreenFitCase{"DoubleScaleGrows", 1920, 1060, 2.0, 1.17f},
                      // Too narrow but tall enough: the width decides.
                      ScreenFitCase{"TooNarrow", 1000, 1200, 1.0, 0.87f}),
    CaseName());

TEST(ScreenFit, LeavesTheScaleAloneWhenTheFactorIsAlreadyInForce)
{
    // 0.89 is the factor this display needs, so with it in force nothing comes back; with 0.9 in
    // force the factor comes back.
    EXPECT_FALSE(core::screenFitScale(1024, 814, 1.0, 0.89f).has_value());
    EXPECT_TRUE(core::screenFitScale(1024, 814, 1.0, 0.9f).has_value());
}
} // namespace
