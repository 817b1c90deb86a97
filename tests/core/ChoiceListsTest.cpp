/*
 * Pins each choice list's texts, in order, by comparing whole lists. It also checks that reading
 * past a list's end gives an empty string rather than failing.
 */
#include "core/ChoiceLists.h"

#include <gtest/gtest.h>

namespace
{
TEST(ChoiceLists, HoldTheirTextsAtTheRawValuesTheyStandFor)
{
    struct Case
    {
        // A reference, so each case compares the list itself and not a copy made for the case.
        const juce::StringArray& list;
        juce::StringArray expected;
    };
    const Case cases[] = {
        {core::presetNames,
         {"Preset 1", "Preset 2", "Preset 3", "Preset 4", "Preset 5", "Preset 6"}},
        {core::eqSlopeChoices, {"6dB", "12dB"}},
        {core::hiPassSlopeChoices, {"No Filt", "12dB", "24dB"}},
        {core::routingChoices, {"Main+Stat", "Main", "Stationary"}},
        {core::pedalModeChoices, {"Single", "Double Toggle", "Double Momentary", "Double Latch"}},
        {core::ccModeChoices, {"Mode 1", "Mode 2"}},
        {core::uploadStatusNames,
         {"OK_MSG", "FINAL_OK_MSG", "ALREADY_IN_CANCEL", "ERASING_FLASH", "ERR_DUMP_TYPE",
          "ERR_NAK", "ERR_3NAK", "ERR_CHECKSUM", "ERR_PACKETNR", "ERR_FLASH_ERASE",
          "ERR_FLASH_WRITE_DATA", "ERR_FLASH_VERIFY_DATA", "ERR_FLASH_WRITE_SIGN"}},
        {core::modelNames, {"Tornelle 520", "Tornelle 280", "Maelon 150", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.list, c.expected) << c.expected.joinIntoString("|");
}

TEST(ChoiceLists, PositionsOutsideAListReadAsEmptyText)
{
    EXPECT_EQ(core::uploadStatusNames[7], "ERR_CHECKSUM");
    EXPECT_EQ(core::uploadStatusNames[13], juce::String());
    EXPECT_EQ(core::uploadStatusNames[127], juce::String());
    // modelNames has four entries, the last of them empty. Index 3 is empty because of the list
    // itself; index 4 is empty because it lies past the end.
    EXPECT_EQ(core::modelNames[3], juce::String());
    EXPECT_EQ(core::modelNames[4], juce::String());
    EXPECT_EQ(core::hiPassSlopeChoices[0], "No Filt");
}
} // namespace
