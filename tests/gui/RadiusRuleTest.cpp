#include "../../editor/MainComponent.h"
#include "ScriptedFileDialogs.h"
#include "TestHelpers.h"
#include "VirtualMidi.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

const juce::String deviceOut = "Device Out";

Bytes setParam(int index, int value)
{
    return {0xF0, 0x7D,
            0x1E, 0x08,
            0x00, static_cast<uint8_t>(index),
            0x00, static_cast<uint8_t>(value),
            0xF7};
}

struct RadiusCase
{
    const char* name;
    int radius;    // raw value of knob 65 before the move
    int micRadius; // raw value of knob 66 before the move
    int moved;     // the knob the user moves
    int to;        // where the user moves it
    int expected;  // where the moved knob ends
    bool repaired;
};

class RadiusRuleTest : public ::testing::TestWithParam<RadiusCase>
{
protected:
    RadiusRuleTest()
    {
        bus->addOutput(deviceOut);
        editor.midiOutput = ports->openOutput(0);
    }

    std::vector<Bytes> sent() const
    {
        std::vector<Bytes> result;
        for (const auto& m : bus->sentTo(deviceOut))
            result.emplace_back(m.getRawData(), m.getRawData() + m.getRawDataSize());
        return result;
    }

    ScopedTemporaryHome home;
    std::shared_ptr<VirtualMidiBus> bus = std::make_shared<VirtualMidiBus>();
    std::unique_ptr<MidiPortSystem> ports = bus->createPortSystem();
    MainComponent editor{bus->createPortSystem(), std::make_unique<ScriptedFileDialogs>()};
};

TEST_P(RadiusRuleTest, KeepsTheRadiusWithinTheMicRadius)
{
    const auto& c = GetParam();
    ASSERT_NE(editor.midiOutput, nullptr);
    editor.knobs[65].setValue(c.radius, juce::dontSendNotification);
    editor.knobs[66].setValue(c.micRadius, juce::dontSendNotification);

    // A drag reports its value at once.
    editor.knobs[c.moved].setValue(c.to, juce::sendNotificationSync);
    pumpFor(100);

    EXPECT_EQ(editor.knobs[c.moved].getValue(), c.expected);
    EXPECT_EQ(editor.programParams[c.moved], c.expected);
    // A repaired value reaches the device twice, the rejected one never.
    const auto once = setParam(c.moved, c.expected);
    const std::vector<Bytes> expected(c.repaired ? 2 : 1, once);
    EXPECT_EQ(sent(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RadiusRuleTest,
    ::testing::Values(
        // 0.205 m shows as 0.2 m but exceeds the Mic Radius of 0.2 m: one step below it.
        RadiusCase{"RadiusAboveMicRadius", 40, 4, 65, 41, 39, true},
        RadiusCase{"RadiusAboveZeroMicRadius", 0, 0, 65, 1, 0, true},
        // 0.25 m is below a Radius of 0.26 m: one step above 0.3 m.
        RadiusCase{"MicRadiusBelowRadius", 52, 16, 66, 5, 7, true},
        RadiusCase{"MicRadiusBelowLargestRadius", 100, 100, 66, 0, 11, true},
        RadiusCase{"EqualValuesAreValid", 19, 2, 65, 20, 20, false},
        RadiusCase{"MicRadiusDownToEqualIsValid", 20, 9, 66, 2, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
