#include "editor/core/ChoiceLists.h"

#include <gtest/gtest.h>

namespace
{
TEST(ChoiceLists, HoldTheirTextsAtTheRawValuesTheyStandFor)
{
    struct Case
    {
        const juce::StringArray& list;
        juce::StringArray expected;
    };
    const Case cases[] = {
        {presetNames, {"Preset 1", "Preset 2", "Preset 3", "Preset 4", "Preset 5", "Preset 6"}},
        {eqSlopeChoices, {"6dB", "12dB"}},
        {hiPassSlopeChoices, {"No Filt", "12dB", "24dB"}},
        {routingChoices, {"Main+Stat", "Main", "Stationary"}},
        {pedalModeChoices, {"Single", "Double Toggle", "Double Momentary", "Double Latch"}},
        {ccModeChoices, {"Mode 1", "Mode 2"}},
        {uploadStatusNames,
         {"OK_MSG", "FINAL_OK_MSG", "ALREADY_IN_CANCEL", "ERASING_FLASH", "ERR_DUMP_TYPE",
          "ERR_NAK", "ERR_3NAK", "ERR_CHECKSUM", "ERR_PACKETNR", "ERR_FLASH_ERASE",
          "ERR_FLASH_WRITE_DATA", "ERR_FLASH_VERIFY_DATA", "ERR_FLASH_WRITE_SIGN"}},
        {modelNames, {"Tornelle 520", "Tornelle 280", "Maelon 150", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.list, c.expected) << c.expected.joinIntoString("|");
}

TEST(ChoiceLists, PositionsOutsideAListReadAsEmptyText)
{
    EXPECT_EQ(uploadStatusNames[7], "ERR_CHECKSUM");
    EXPECT_EQ(uploadStatusNames[13], juce::String());
    EXPECT_EQ(uploadStatusNames[127], juce::String());
    EXPECT_EQ(modelNames[3], juce::String());
    EXPECT_EQ(modelNames[4], juce::String());
    EXPECT_EQ(hiPassSlopeChoices[0], "No Filt");
}
} // namespace
