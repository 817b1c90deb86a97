#include "core/RadiusRule.h"
#include "tests/support/CaseNames.h"

#include "core/DisplayTables.h"

#include <gtest/gtest.h>

namespace
{
using Verdict = core::RadiusVerdict;

struct RadiusCase : NamedCase<>
{
    int moved;     // the parameter whose knob changed
    int radius;    // raw value of the Radius knob now
    int micRadius; // raw value of the Mic Radius knob now
    Verdict verdict;
    std::optional<int> corrected; // where the moved knob goes back to
};

class RadiusRuleTest : public ::testing::TestWithParam<RadiusCase>
{
};

TEST_P(RadiusRuleTest, JudgesThePairByTheValuesTheKnobsShow)
{
    const auto& c = GetParam();
    const core::RadiusKnob radius{core::radiusTable.data(), 100, c.radius};
    const core::RadiusKnob micRadius{core::micRadiusTable.data(), 100, c.micRadius};

    const auto ruling = core::checkRadiusPair(c.moved, radius, micRadius);

    EXPECT_EQ(ruling.verdict, c.verdict);
    EXPECT_EQ(ruling.correctedRaw, c.corrected);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, RadiusRuleTest,
    ::testing::Values(
        // 0.205 m shows as 0.2 m but exceeds a Mic Radius of 0.2 m: one step below it.
        RadiusCase{"RadiusJustAboveMicRadius", 65, 41, 4, Verdict::radiusAboveMicRadius, 39},
        // 0.005 m above nothing: the step below would be negative, the knob holds it at 0.
        RadiusCase{"RadiusAboveZeroMicRadius", 65, 1, 0, Verdict::radiusAboveMicRadius, 0},
        RadiusCase{"LargestRadiusAboveZeroMicRadius", 65, 100, 0, Verdict::radiusAboveMicRadius, 0},
        // A raw value past the table reads as its last entry, 0.5 m.
        RadiusCase{"RadiusPastItsTable", 65, 150, 9, Verdict::radiusAboveMicRadius, 89},
        // 0.25 m is below a Radius of 0.26 m: one step above 0.3 m.
        RadiusCase{"MicRadiusBelowRadius", 66, 52, 5, Verdict::micRadiusBelowRadius, 7},
        RadiusCase{"ZeroMicRadiusBelowLargestRadius", 66, 100, 0, Verdict::micRadiusBelowRadius,
                   11},
        RadiusCase{"EqualValuesAreValid", 65, 20, 2, Verdict::valid, std::nullopt},
        RadiusCase{"MicRadiusDownToEqualIsValid", 66, 20, 2, Verdict::valid, std::nullopt},
        RadiusCase{"RadiusBelowMicRadiusIsValid", 65, 0, 100, Verdict::valid, std::nullopt},
        // Only moving one of the pair looks at it.
        RadiusCase{"OtherParameterWithABrokenPair", 64, 100, 0, Verdict::valid, std::nullopt}),
    CaseName());

TEST(RadiusRule, AKnobWithoutAKnownTableIsNeverJudged)
{
    const float unknown[3] = {9, 9, 9};
    const core::RadiusKnob radius{unknown, 2, 2};
    const core::RadiusKnob micRadius{core::micRadiusTable.data(), 100, 0};
    EXPECT_EQ(core::checkRadiusPair(core::radiusParam, radius, micRadius).verdict,
              core::RadiusVerdict::valid);
    EXPECT_EQ(core::checkRadiusPair(core::micRadiusParam, {}, micRadius).verdict,
              core::RadiusVerdict::valid);
}
} // namespace
