/*
 * Tests the table that maps each byte position of a program dump to the parameter it sets, and
 * applyDumpOrder, which writes a dump through that table. Positions 0 to 87 cover the 88 editable
 * parameters once each, not in counting order. Positions 88 to 96 all point at parameter 88, and
 * position 97 sets the preset version.
 */
#include "core/DumpOrder.h"
#include "core/ParameterModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>

namespace
{
TEST(DumpOrder, CoversEveryEditableParameterOnceThenCarriesAndVersion)
{
    std::set<int> seen;
    for (int j = 0; j < core::editableParamCount; ++j)
    {
        EXPECT_LT(core::dumpOrder[j], core::editableParamCount) << "position " << j;
        seen.insert(core::dumpOrder[j]);
    }
    EXPECT_EQ(seen.size(), 88u);
    for (int j = 88; j <= 96; ++j)
        EXPECT_EQ(core::dumpOrder[j], 88) << "position " << j;
    EXPECT_EQ(core::dumpOrder[97], core::paramPresetVersion);

    // Spot checks where the order departs from counting up.
    EXPECT_EQ(core::dumpOrder[4], 6);
    EXPECT_EQ(core::dumpOrder[8], 53);
    EXPECT_EQ(core::dumpOrder[21], 55);
    EXPECT_EQ(core::dumpOrder[25], 56);
    EXPECT_EQ(core::dumpOrder[51], 71);
    EXPECT_EQ(core::dumpOrder[57], 54);
    EXPECT_EQ(core::dumpOrder[72], 72);
    EXPECT_EQ(core::dumpOrder[71], 70);
}

TEST(DumpOrder, ApplyingADumpPlacesEachByteAtItsParameter)
{
    // 0xEE marks the value of every parameter the dump must leave untouched.
    std::atomic<uint8_t> params[core::programParamCount];
    for (int i = 0; i < core::programParamCount; ++i)
        params[i] = 0xEE;

    std::atomic<uint8_t> dump[core::dumpLength];
    for (int j = 0; j < core::dumpLength; ++j)
        dump[j] = static_cast<uint8_t>(j < 88 ? 100 + j : j - 87); // 88..96 hold 1..9, 97 holds 10

    core::applyDumpOrder(params, dump);

    for (int j = 0; j < core::editableParamCount; ++j)
        EXPECT_EQ(params[core::dumpOrder[j]], 100 + j) << "position " << j;
    // Positions are written in order, so parameter 88 ends up with position 96's value.
    EXPECT_EQ(params[88], 9); // the last of positions 88 to 96 wins
    for (int i = 89; i <= 96; ++i)
        EXPECT_EQ(params[i], 0xEE) << "parameter " << i << " is carried, not dumped";
    EXPECT_EQ(params[core::paramPresetVersion], 10);
    EXPECT_EQ(params[core::paramModelId], 0xEE);
    EXPECT_EQ(params[core::paramLoaderMode], 0xEE);
}
} // namespace
