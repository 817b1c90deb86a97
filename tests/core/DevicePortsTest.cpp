#include "editor/core/DevicePorts.h"

#include <gtest/gtest.h>

namespace
{
struct NameCase
{
    const char* name;
    bool passes;
};

class PortNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(PortNameTest, PassesOnlyWithMakerProductAndTwo)
{
    EXPECT_EQ(core::isDevicePortName(juce::String(GetParam().name)), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PortNameTest,
    ::testing::Values(NameCase{"Quorvane Tornelle 2", true}, NameCase{"2 Tornelle Quorvane", true},
                      NameCase{"Quorvane Tornelle 2 MIDI 1", true},
                      NameCase{"Quorvane Maelon 2", true}, NameCase{"Quorvane Tornix 12", true},
                      // "2" is any character 2, not a word or a version.
                      NameCase{"QuorvaneTornelle520", true}, NameCase{"Quorvane Tornelle", false},
                      NameCase{"quorvane Tornelle 2", false},
                      NameCase{"Quorvane tornelle 2", false}, NameCase{"Quorvane Ostrel 2", false},
                      NameCase{"Tornelle 2", false}, NameCase{"Midi Through Port-0", false},
                      NameCase{"", false}));

TEST(DevicePortSearch, GivesTheFirstPassingName)
{
    const juce::StringArray names{"Midi Through", "Quorvane Maelon 2 A", "Quorvane Tornelle 2 B"};
    EXPECT_EQ(core::findDevicePortIndex(names), 1);
}

TEST(DevicePortSearch, GivesMinusOneWithoutAPassingName)
{
    EXPECT_EQ(core::findDevicePortIndex({}), -1);
    EXPECT_EQ(core::findDevicePortIndex({"Midi Through", "Quorvane Tornelle"}), -1);
}

TEST(DevicePortSearch, LooksAtTheFirst256PortsOnly)
{
    juce::StringArray names;
    for (int i = 0; i < 256; ++i)
        names.add("Synth " + juce::String(i));
    names.add("Quorvane Tornelle 2");
    EXPECT_EQ(core::findDevicePortIndex(names), -1);

    names.set(255, "Quorvane Tornelle 2");
    EXPECT_EQ(core::findDevicePortIndex(names), 255);
}
} // namespace
