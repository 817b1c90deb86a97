/*
 * Tests the rule that picks the device's port by name, and the search over a list of port names.
 * isDevicePortName runs over named cases covering word order, case, other products and non-device
 * ports. findDevicePortIndex is checked for giving the first match, giving -1, and stopping after
 * 256 names.
 */
#include "core/DevicePorts.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
struct NameCase : NamedCase<>
{
    const char* portName;
    bool passes;
};

// Lets gtest print the case name and the quoted port name when a case fails.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name << " \"" << c.portName << "\"";
}

class PortNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(PortNameTest, PassesOnlyWithMakerProductAndTwo)
{
    EXPECT_EQ(core::isDevicePortName(juce::String(GetParam().portName)), GetParam().passes);
}

// Words may come in any order or run together. The maker and product names must keep their
// capitals, and the family name alone does not count as a product.
INSTANTIATE_TEST_SUITE_P(
    Names, PortNameTest,
    ::testing::Values(NameCase{"MakerProductAndTwo", "Quorvane Tornelle 2", true},
                      NameCase{"WordsInAnyOrder", "2 Tornelle Quorvane", true},
                      NameCase{"AsTheSystemListsIt", "Quorvane Tornelle 2 MIDI 1", true},
                      NameCase{"OtherProduct", "Quorvane Maelon 2", true},
                      NameCase{"ThirdProduct", "Quorvane Tornix 12", true},
                      // "2" is any character 2, not a word or a version.
                      NameCase{"TwoInsideANumber", "QuorvaneTornelle520", true},
                      NameCase{"WithoutTwo", "Quorvane Tornelle", false},
                      NameCase{"MakerInLowerCase", "quorvane Tornelle 2", false},
                      NameCase{"ProductInLowerCase", "Quorvane tornelle 2", false},
                      NameCase{"FamilyIsNoProduct", "Quorvane Ostrel 2", false},
                      NameCase{"WithoutMaker", "Tornelle 2", false},
                      NameCase{"AnotherPort", "Midi Through Port-0", false},
                      NameCase{"EmptyName", "", false}),
    CaseName());

TEST(DevicePortSearch, GivesTheFirstPassingName)
{
    const juce::StringArray names{"Midi Through", "Quorvane Maelon 2 A", "Quorvane Tornelle 2 B"};
    // Both of the last two names pass; the earlier one, index 1, wins.
    EXPECT_EQ(core::findDevicePortIndex(names), 1);
}

TEST(DevicePortSearch, GivesMinusOneWithoutAPassingName)
{
    EXPECT_EQ(core::findDevicePortIndex({}), -1);
    EXPECT_EQ(core::findDevicePortIndex({"Midi Through", "Quorvane Tornelle"}), -1);
}

// A passing name at index 256, the 257th, is never looked at. Moved to index 255, it is found.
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
