/*
 * Checks the knob table's rows against their rules: that they are sorted and unique, that each
 * row's range fits its display table, that the colours split by parameter family, and that the
 * show rule works under the drum-mode and bass-enhancer flags. Every test finds rows through
 * rowOf, a linear search that yields null for a parameter without a knob.
 */
#include "core/KnobTable.h"
#include "core/ParameterModel.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
// Returns the first row whose param matches, or nullptr; because params rise strictly, at most one
// row can match.
const core::KnobRow* rowOf(int param)
{
    for (const auto& row : core::knobTable)
        if (row.param == param)
            return &row;
    return nullptr;
}

TEST(KnobTable, HasOneRowPerKnobInAscendingOrderAndNoneForTheOthers)
{
    // Starts below every parameter so that row 0 passes the strictly-greater check; strict growth
    // also rules out duplicate rows.
    int previous = -1;
    for (const auto& row : core::knobTable)
    {
        EXPECT_GT(row.param, previous);
        EXPECT_LT(row.param, core::editableParamCount);
        previous = row.param;
    }
    // Parameters without a knob must have no row; streaming the number names the one that fails.
    for (int param : {52, 69, 70, 72, 73, 75, 76, 77, 78, 79, 82, 84, 86, 87})
        EXPECT_EQ(rowOf(param), nullptr) << param;
}

TEST(KnobTable, EveryTableCoversItsKnobsRangeAndEveryDefaultLiesInIt)
{
    for (const auto& row : core::knobTable)
    {
        SCOPED_TRACE(int(row.param));
        // Raw values run from 0 to maxValue inclusive, so the display table needs maxValue + 1
        // entries; for example, a maxValue of 100 needs at least 101.
        EXPECT_GE(core::displayTableSize(row.table), row.maxValue + 1);
        EXPECT_GE(row.defaultValue, 0);
        EXPECT_LE(row.defaultValue, row.maxValue);
        EXPECT_LE(row.page, 2);
        EXPECT_TRUE(row.decimals == 0 || row.decimals == 1 || row.decimals == 2);
    }
}

TEST(KnobTable, ColoursFollowTheParameterFamilies)
{
    // A parameter listed under two families would fail its colour check in one of them, and the
    // size check below catches any row left unlisted, so together the families must partition the
    // table.
    const std::map<core::KnobColourKind, std::set<int>> families = {
        {core::KnobColourKind::other, {43, 44, 45, 54, 65, 66, 67, 68, 74}},
        {core::KnobColourKind::level,
         {0, 3, 4, 6, 8, 9, 10, 17, 18, 19, 26, 27, 28, 46, 47, 48, 50, 51, 55, 71, 83}},
        {core::KnobColourKind::frequency,
         {1, 5, 7, 11, 12, 13, 20, 21, 22, 29, 30, 31, 49, 53, 56, 80, 85}},
        {core::KnobColourKind::qFactor, {2, 14, 15, 16, 23, 24, 25, 32, 33, 34, 81}},
        {core::KnobColourKind::speed, {35, 36, 57, 58}},
        {core::KnobColourKind::ramp, {37, 38, 39, 40, 41, 42, 59, 60, 61, 62, 63, 64}},
    };
    size_t listed = 0;
    for (const auto& [kind, params] : families)
    {
        listed += params.size();
        for (int param : params)
        {
            const auto* row = rowOf(param);
            ASSERT_NE(row, nullptr) << param;
            EXPECT_EQ(row->colour, kind) << param;
        }
    }
    EXPECT_EQ(listed, core::knobTable.size());

    // Fill colours are indexed by the enum's integer value; only these two entries are pinned to
    // exact values.
    EXPECT_EQ(core::knobFillColours[static_cast<int>(core::KnobColourKind::other)], 0xF0FFFBE8u);
    EXPECT_EQ(core::knobFillColours[static_cast<int>(core::KnobColourKind::ramp)], 0xFF9C75EDu);
}

TEST(KnobTable, ShownWhenBuiltFollowsTheLayoutFlags)
{
    struct Case
    {
        core::KnobShown shown;
        bool drum, bass, expected;
    };
    // yes and no are tried with flags that would mislead them; each conditional rule is tried once
    // with its flag set and once with it cleared, with the other flag set the opposite way.
    const Case cases[] = {
        {core::KnobShown::yes, false, false, true},
        {core::KnobShown::no, true, true, false},
        {core::KnobShown::whileDrumMode, true, false, true},
        {core::KnobShown::whileDrumMode, false, true, false},
        {core::KnobShown::whileNotDrumMode, true, true, false},
        {core::KnobShown::whileNotDrumMode, false, false, true},
        {core::KnobShown::whileBassEnhancer, false, true, true},
        {core::KnobShown::whileBassEnhancer, true, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::knobShown(c.shown, c.drum, c.bass), c.expected) << int(c.shown);

    // Pins the show rule of particular rows. These lines dereference without a null check, so the
    // rows must exist.
    EXPECT_EQ(rowOf(0)->shown, core::KnobShown::whileDrumMode);
    EXPECT_EQ(rowOf(85)->shown, core::KnobShown::whileNotDrumMode);
    for (int param : {49, 50, 54, 71, 74})
        EXPECT_EQ(rowOf(param)->shown, core::KnobShown::whileBassEnhancer) << param;
    for (int param : {80, 81, 83})
        EXPECT_EQ(rowOf(param)->shown, core::KnobShown::no) << param;
}
} // namespace
