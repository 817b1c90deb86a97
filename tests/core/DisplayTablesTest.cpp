/*
 * Checks the tables that turn a knob's raw value into the number shown for it, and the text made
 * from that number. Most tables are checked against an exact decimal rule per index, and each
 * entry must be the float nearest that rule's value. The mid-frequency and semitone tables are
 * checked by their own properties instead. displayTableSize gives 0 for an unknown array or null.
 * displayValueText holds the raw value to both the knob's maximum and the table's end, rounds
 * halves away from zero and appends the unit. formatDisplayValue must write every entry exactly as
 * the framework writes the rounded double.
 */
#include "core/DisplayTables.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

namespace
{
// The float nearest to numerator / 10^decimals, by way of the C library's correctly rounded
// decimal conversion: one rounding from the exact decimal value.
float nearestFloat(long long numerator, int decimals)
{
    // Only the magnitude's digits are used here, and the sign is put back last so the padding and
    // the point land in the right places. For example, numerator -5 at 3 decimals gives "5", then
    // "0005", then "0.005", then "-0.005".
    std::string digits = std::to_string(std::llabs(numerator));
    if (decimals > 0)
    {
        // With no more digits than decimals, zeros are prefixed to leave one digit before the
        // point: 5 at 3 decimals needs 3 + 1 - 1 = 3 zeros.
        if (static_cast<int>(digits.size()) <= decimals)
            digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    }
    if (numerator < 0)
        digits.insert(0, "-");
    // strtof rounds the exact decimal text once, to the nearest float. Dividing in float
    // arithmetic could round twice and land on a neighbouring float.
    return std::strtof(digits.c_str(), nullptr);
}

// The rule is kept in integers, so the exact value is numerator(i) / 10^decimals. For example,
// percent127 at i = 127 is 7874 * 127 / 10^4 = 99.9998.
struct RuleCase : NamedCase<>
{
    const float* table;
    int size;
    int decimals;                            // of the rule's exact value
    std::function<long long(int)> numerator; // the exact value times 10^decimals
};

// Prints the case as its name and size in gtest output, rather than as the struct's raw bytes with
// the std::function inside.
void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.size << " entries)";
}

class DisplayTableRuleTest : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(DisplayTableRuleTest, EveryEntryIsTheFloatNearestToItsRule)
{
    const auto& c = GetParam();
    // The reported size must agree with the rule's count, so the loop below reads only entries
    // inside the table.
    EXPECT_EQ(core::displayTableSize(c.table), c.size);
    // ASSERT stops at the first wrong entry, so a bad table gives one failure, labelled with the
    // case name and index.
    for (int i = 0; i < c.size; ++i)
        ASSERT_EQ(c.table[i], nearestFloat(c.numerator(i), c.decimals))
            << c.name << "[" << i << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Tables, DisplayTableRuleTest,
    ::testing::Values(
        RuleCase{"percent127", core::percent127Table.data(), 128, 4,
                 [](int i) { return 7874LL * i; }},
        RuleCase{"hiPassFreq", core::hiPassFreqTable.data(), 81, 0, [](int i) { return 20 + i; }},
        RuleCase{"hiPassQ", core::hiPassQTable.data(), 11, 1, [](int i) { return 5 + i; }},
        RuleCase{"toneGain", core::toneGainTable.data(), 128, 4,
                 [](int i) { return i == 127 ? 120000LL : -120000LL + 1875LL * i; }},
        RuleCase{"xoverFreq", core::xoverFreqTable.data(), 17, 0,
                 [](int i) { return 800 + 50 * i; }},
        RuleCase{"eqGain", core::eqGainTable.data(), 49, 1, [](int i) { return -120 + 5 * i; }},
        RuleCase{"eqFreq", core::eqFreqTable.data(), 128, 0,
                 [](int i)
                 {
                     // There are six linear pieces, each starting where the previous one ends. i =
                     // 20 gives 60 from both sides, 40 gives 100, 60 gives 200, 90 gives 500 and
                     // 115 gives 1000, and the last entry is 1000 + 50 * 12 = 1600.
                     return i <= 20    ? 40 + i
                            : i <= 40  ? 60 + 2 * (i - 20)
                            : i <= 60  ? 100 + 5 * (i - 40)
                            : i <= 90  ? 200 + 10 * (i - 60)
                            : i <= 115 ? 500 + 20 * (i - 90)
                                       : 1000 + 50 * (i - 115);
                 }},
        RuleCase{"eqQ", core::eqQTable.data(), 29, 1,
                 [](int i) {
                     // In tenths: 0.4 to 1.0 in steps of 0.1 up to i = 6, then steps of 0.2 to 5.0
                     // at i = 26, then steps of 0.5 to 6.0 at i = 28.
                     return i <= 6 ? 4 + i : i <= 26 ? 10 + 2 * (i - 6) : 50 + 5 * (i - 26);
                 }},
        RuleCase{"hornEqFreq", core::hornEqFreqTable.data(), 91, 0,
                 [](int i)
                 {
                     // Steps of 20 from 800 to 1000, then 40 to 2000, then 100 to 5000, then 200
                     // to 10000 at the last index, 90.
                     return i <= 10   ? 800 + 20 * i
                            : i <= 35 ? 1000 + 40 * (i - 10)
                            : i <= 65 ? 2000 + 100 * (i - 35)
                                      : 5000 + 200 * (i - 65);
                 }},
        RuleCase{"slowSpeed", core::slowSpeedTable.data(), 21, 0, [](int i) { return 30 + i; }},
        RuleCase{"fastSpeed", core::fastSpeedTable.data(), 81, 0, [](int i) { return 360 + i; }},
        RuleCase{"ramp", core::rampTable.data(), 101, 0, [](int i) { return 50 + i; }},
        RuleCase{"amLevel", core::amLevelTable.data(), 41, 1, [](int i) { return 10 + i; }},
        RuleCase{"identity", core::identityTable.data(), 101, 0, [](int i) { return i; }},
        RuleCase{"percent200", core::percent200Table.data(), 101, 0, [](int i) { return 2 * i; }},
        RuleCase{"sidechainFreq", core::sidechainFreqTable.data(), 9, 0,
                 [](int i) { return 100 + 50 * i; }},
        RuleCase{"threshold", core::thresholdTable.data(), 31, 0, [](int i) { return -30 + i; }},
        RuleCase{"eqBand4Freq", core::eqBand4FreqTable.data(), 21, 0,
                 [](int i) { return 2000 + 200 * i; }},
        RuleCase{"radius", core::radiusTable.data(), 101, 3, [](int i) { return 5 * i; }},
        RuleCase{"micRadius", core::micRadiusTable.data(), 101, 2, [](int i) { return 5 * i; }},
        RuleCase{"directivity", core::directivityTable.data(), 55, 0, [](int i) { return 5 * i; }},
        RuleCase{"ratio", core::ratioTable.data(), 10, 0, [](int i) { return 1 + i; }},
        RuleCase{"wooferHiPassFreq", core::wooferHiPassFreqTable.data(), 21, 0,
                 [](int i) { return 50 + 10 * i; }}),
    CaseName());

// These are plain float literals, independent of the lambdas above, so a slip in a test rule would
// also show here.
TEST(DisplayTables, PiecewiseTablesMeetAtTheListedEntries)
{
    EXPECT_EQ(core::eqFreqTable[20], 60.0f);
    EXPECT_EQ(core::eqFreqTable[40], 100.0f);
    EXPECT_EQ(core::eqFreqTable[60], 200.0f);
    EXPECT_EQ(core::eqFreqTable[90], 500.0f);
    EXPECT_EQ(core::eqFreqTable[115], 1000.0f);
    EXPECT_EQ(core::eqFreqTable[127], 1600.0f);
    EXPECT_EQ(core::hornEqFreqTable[10], 1000.0f);
    EXPECT_EQ(core::hornEqFreqTable[35], 2000.0f);
    EXPECT_EQ(core::hornEqFreqTable[65], 5000.0f);
    EXPECT_EQ(core::hornEqFreqTable[90], 10000.0f);
    EXPECT_EQ(core::eqQTable[6], 1.0f);
    EXPECT_EQ(core::eqQTable[26], 5.0f);
    EXPECT_EQ(core::eqQTable[28], 6.0f);
    EXPECT_EQ(core::toneGainTable[127], 12.0f);
    EXPECT_EQ(core::percent127Table[127], 99.9998f);
    // The entry for 0.005 is the float just below it.
    EXPECT_LT(static_cast<double>(core::radiusTable[1]), 0.005);
}

// No rule for this table is given, so it is checked by shape: fixed ends and midpoint,
// whole-number entries, and each step between 11 and 18.
TEST(DisplayTables, MidFrequencyScaleRisesInStepsOf11To18ThroughAThousand)
{
    EXPECT_EQ(core::displayTableSize(core::midFreqTable.data()), 128);
    EXPECT_EQ(core::midFreqTable[0], 200.0f);
    EXPECT_EQ(core::midFreqTable[64], 1000.0f);
    EXPECT_EQ(core::midFreqTable[127], 2000.0f);
    for (int i = 1; i < 128; ++i)
    {
        const float step = core::midFreqTable[i] - core::midFreqTable[i - 1];
        EXPECT_GE(step, 11.0f) << i;
        EXPECT_LE(step, 18.0f) << i;
        // An entry equal to its own floor is a whole number.
        EXPECT_EQ(core::midFreqTable[i], std::floor(core::midFreqTable[i])) << i;
    }
}

TEST(DisplayTables, SemitoneTableIsEachSemitoneFrom110ToTheNearestTen)
{
    EXPECT_EQ(core::displayTableSize(core::semitoneTable.data()), 80);
    for (int i = 0; i < 80; ++i)
    {
        // The exact frequency of semitone i above 110, in double precision; i / 12.0 keeps the
        // exponent fractional.
        const double exact = 110.0 * std::pow(2.0, i / 12.0);
        // The frequency is rounded to the nearest ten before going to float. Whole numbers this
        // small are exact in float, so exact equality is fair.
        EXPECT_EQ(core::semitoneTable[i], static_cast<float>(10.0 * std::round(exact / 10.0))) << i;
    }
    // Every twelfth entry is an exact doubling, which rounding to tens leaves untouched.
    const int octaves[] = {110, 220, 440, 880, 1760, 3520, 7040};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(core::semitoneTable[12 * k], static_cast<float>(octaves[k]));
    // 110 * 2^(79/12) is about 10548.1, which rounds to 10550.
    EXPECT_EQ(core::semitoneTable[79], 10550.0f);
}

TEST(DisplayTables, UnknownTablesHaveNoSize)
{
    // These values match the start of the ratio table, which is 1, 2, 3, yet the array is not one
    // of the known tables.
    const float other[3] = {1, 2, 3};
    EXPECT_EQ(core::displayTableSize(other), 0);
    EXPECT_EQ(core::displayTableSize(nullptr), 0);
    // With no known size there is no entry to show, so the text is empty.
    EXPECT_EQ(core::displayValueText(other, 1, 2, 0, " Hz"), juce::String());
}

struct TextCase : NamedCase<>
{
    const float* table;
    int raw;
    // The knob's highest raw value. The raw value is held to 0..maxRaw and also to the table's
    // last index.
    int maxRaw;
    int decimals;
    const char* suffix;
    const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name << " (raw " << c.raw << " up to " << c.maxRaw << ": \"" << c.expected << "\")";
}

class ValueTextTest : public ::testing::TestWithParam<TextCase>
{
};

// Compared as juce::String, so the minus sign, dropped trailing zeros and the suffix all count.
TEST_P(ValueTextTest, ShowsTheRoundedEntryWithItsUnit)
{
    const auto& c = GetParam();
    EXPECT_EQ(core::displayValueText(c.table, c.raw, c.maxRaw, c.decimals, c.suffix),
              juce::String(c.expected));
}

// toneGain raw 2 is -12 + 0.375 = -11.625, shown as -11.63, and raw 64 is exactly 0, shown as "0
// dB". percent127 raw 64 is 50.3936, shown as 50. Radius raw 3 is the float nearest 0.015, just
// below it, so it shows 0.01; the float for 0.025 is just above, so it shows 0.03. Raw 90 against
// maximum 15 shows entry 15, raw 115 on the 80-entry semitone table shows entry 79, and raw -3
// shows entry 0.
INSTANTIATE_TEST_SUITE_P(
    Examples, ValueTextTest,
    ::testing::Values(
        // Halves go away from zero, the last entry is 12.
        TextCase{"ToneGainNegativeHalfGoesAwayFromZero", core::toneGainTable.data(), 2, 127, 2,
                 " dB", "-11.63 dB"},
        TextCase{"ToneGainJustBelowZero", core::toneGainTable.data(), 62, 127, 2, " dB",
                 "-0.38 dB"},
        TextCase{"ToneGainZero", core::toneGainTable.data(), 64, 127, 2, " dB", "0 dB"},
        TextCase{"ToneGainPositiveHalfGoesAwayFromZero", core::toneGainTable.data(), 126, 127, 2,
                 " dB", "11.63 dB"},
        TextCase{"ToneGainLastEntryIsTwelve", core::toneGainTable.data(), 127, 127, 2, " dB",
                 "12 dB"},
        TextCase{"Percent127Low", core::percent127Table.data(), 3, 127, 0, " %", "2 %"},
        TextCase{"Percent127Half", core::percent127Table.data(), 64, 127, 0, " %", "50 %"},
        TextCase{"Percent127Full", core::percent127Table.data(), 127, 127, 0, " %", "100 %"},
        // The single-precision entries times 100 in double precision.
        TextCase{"RadiusOneStepShowsZero", core::radiusTable.data(), 1, 100, 2, " m", "0 m"},
        TextCase{"RadiusTwoSteps", core::radiusTable.data(), 2, 100, 2, " m", "0.01 m"},
        TextCase{"RadiusThreeSteps", core::radiusTable.data(), 3, 100, 2, " m", "0.01 m"},
        TextCase{"RadiusFiveSteps", core::radiusTable.data(), 5, 100, 2, " m", "0.03 m"},
        TextCase{"RadiusDefault", core::radiusTable.data(), 52, 100, 2, " m", "0.26 m"},
        TextCase{"RadiusLargest", core::radiusTable.data(), 100, 100, 2, " m", "0.5 m"},
        TextCase{"HiPassQOneDecimal", core::hiPassQTable.data(), 2, 10, 1, "", "0.7"},
        TextCase{"RatioSuffixWithoutBlank", core::ratioTable.data(), 3, 9, 0, ":1", "4:1"},
        TextCase{"ThresholdNegative", core::thresholdTable.data(), 20, 30, 0, " dB", "-10 dB"},
        TextCase{"EqFreqThousand", core::eqFreqTable.data(), 115, 127, 2, " Hz", "1000 Hz"},
        TextCase{"HornEqFreqThousand", core::hornEqFreqTable.data(), 10, 90, 2, " Hz", "1000 Hz"},
        TextCase{"MidFreqThousand", core::midFreqTable.data(), 64, 127, 0, " Hz", "1000 Hz"},
        TextCase{"XoverFreqThousand", core::xoverFreqTable.data(), 4, 16, 0, " Hz", "1000 Hz"},
        TextCase{"SemitoneA440", core::semitoneTable.data(), 24, 79, 2, " Hz", "440 Hz"},
        TextCase{"SemitoneLast", core::semitoneTable.data(), 79, 79, 2, " Hz", "10550 Hz"},
        TextCase{"AmLevelWholeNumber", core::amLevelTable.data(), 40, 40, 2, "", "5"},
        TextCase{"MicRadiusTwoTenths", core::micRadiusTable.data(), 4, 100, 2, " m", "0.2 m"},
        TextCase{"EqQHalf", core::eqQTable.data(), 1, 28, 2, "", "0.5"},
        // A byte above the knob's maximum shows the knob's own limited value, and no table
        // is read past its end, whatever maximum the caller claims.
        TextCase{"ByteAboveTheKnobsMaximum", core::identityTable.data(), 90, 15, 0, " dB", "15 dB"},
        TextCase{"ByteAboveTheRatioKnobsMaximum", core::ratioTable.data(), 127, 9, 0, ":1", "10:1"},
        TextCase{"KnobMaximumPastTheTable", core::semitoneTable.data(), 115, 127, 2, " Hz",
                 "10550 Hz"},
        TextCase{"NegativeRawValue", core::sidechainFreqTable.data(), -3, 8, 0, " Hz", "100 Hz"}),
    CaseName());

// Whole numbers take a faster path than the framework's six-digit writing of a double; both must
// give the same text for every entry of every table, at every number of decimals a knob uses,
// and at the edges where the six digits end.
TEST(DisplayTables, TextIsTheFrameworksWritingOfTheRoundedEntry)
{
    // This is the reference text: round in double at the given decimals, then let juce::String
    // write the double. Adding 0.0 turns a negative zero, such as round(-0.004), into positive
    // zero.
    const auto framework = [](float entry, int decimals, const char* suffix)
    {
        const double scale = std::pow(10.0, decimals);
        return juce::String((std::round(static_cast<double>(entry) * scale) + 0.0) / scale) +
               juce::String(suffix);
    };
    // Every table of the rule tests, plus the mid-frequency and semitone tables.
    for (const float* table : {core::percent127Table.data(),    core::hiPassFreqTable.data(),
                               core::hiPassQTable.data(),       core::toneGainTable.data(),
                               core::midFreqTable.data(),       core::xoverFreqTable.data(),
                               core::eqGainTable.data(),        core::eqFreqTable.data(),
                               core::eqQTable.data(),           core::hornEqFreqTable.data(),
                               core::slowSpeedTable.data(),     core::fastSpeedTable.data(),
                               core::rampTable.data(),          core::amLevelTable.data(),
                               core::identityTable.data(),      core::percent200Table.data(),
                               core::sidechainFreqTable.data(), core::thresholdTable.data(),
                               core::eqBand4FreqTable.data(),   core::radiusTable.data(),
                               core::micRadiusTable.data(),     core::directivityTable.data(),
                               core::ratioTable.data(),         core::wooferHiPassFreqTable.data(),
                               core::semitoneTable.data()})
    {
        const int size = core::displayTableSize(table);
        // A zero size would make the inner loops check nothing, so an unknown table fails here
        // instead.
        ASSERT_GT(size, 0);
        for (int raw = 0; raw < size; ++raw)
            for (int decimals = 0; decimals <= 2; ++decimals)
                ASSERT_EQ(core::formatDisplayValue(table[raw], decimals, " Hz"),
                          framework(table[raw], decimals, " Hz"))
                    << "entry " << raw << " at " << decimals << " decimals";
    }
    // -0.004 rounds to negative zero. 999999 has six digits and 1000000 has seven. 123456.5 must
    // round up to 123457, and 0.5 up to 1.
    for (const float edge : {-0.004f, 999999.0f, 1000000.0f, -999999.0f, 123456.5f, 0.5f})
        EXPECT_EQ(core::formatDisplayValue(edge, 0, ""), framework(edge, 0, "")) << edge;
}
} // namespace
