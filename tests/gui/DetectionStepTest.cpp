#include "tests/gui/support/EditorWithDevice.h"
#include "tests/support/CaseNames.h"

namespace
{
// What is on the bus when one detection step runs.
enum class Before
{
    nothing,
    deviceInputOnly,
    devicePluggedIn,
    // The device was connected, then its ports went and the link was ended.
    deviceVanished,
    // 255 other inputs, then the device's: the last input the search looks at.
    deviceAs256thInput,
    // 256 other inputs, then the device's: beyond what the search looks at.
    deviceBehind256Inputs,
    connected
};

struct StepCase : NamedCase<>
{
    Before before;
    // What the step costs: listings of the inputs and of the outputs.
    int inputListings;
    int outputListings;
    // What it does, as it always has.
    bool connectedAfter;
    int notFoundAlerts;
    int deviceInputOpens;
    int deviceOutputOpens;
};

// One step of device detection: the ports are listed at most once a step, and the outputs only
// once an input looks like the device, whatever the step goes on to do.
class DetectionStepTest : public EditorWithDevice, public ::testing::WithParamInterface<StepCase>
{
protected:
    void addOtherInputs(int count)
    {
        for (int i = 0; i < count; ++i)
            bus->addInput("Synth " + juce::String(i));
    }

    void prepare(Before before)
    {
        switch (before)
        {
        case Before::nothing:
            break;
        case Before::deviceInputOnly:
            bus->addInput(devicePort);
            break;
        case Before::devicePluggedIn:
            device.plugIn();
            break;
        case Before::deviceVanished:
            connectToDevice();
            device.unplug();
            editor->connectDevice(false);
            break;
        case Before::deviceAs256thInput:
            addOtherInputs(255);
            device.plugIn();
            break;
        case Before::deviceBehind256Inputs:
            addOtherInputs(256);
            device.plugIn();
            break;
        case Before::connected:
            connectToDevice();
            break;
        }
        if (editor == nullptr)
            startEditor();
        // The test runs the step itself.
        editor->stopTimer(detectTimer);
    }
};

TEST_P(DetectionStepTest, ListsThePortsOnceAndFindsTheDeviceAsBefore)
{
    const auto& c = GetParam();
    prepare(c.before);
    const auto inputsListed = bus->timesInputsListed();
    const auto outputsListed = bus->timesOutputsListed();
    const auto inputOpens = bus->timesInputOpened(devicePort);
    const auto outputOpens = bus->timesOutputOpened(devicePort);
    const auto alertsBefore = alerts.count("Connection Failed");

    editor->timerCallback(detectTimer);

    EXPECT_EQ(bus->timesInputsListed() - inputsListed, c.inputListings);
    EXPECT_EQ(bus->timesOutputsListed() - outputsListed, c.outputListings);
    EXPECT_EQ(editor->connected, c.connectedAfter);
    EXPECT_EQ(alerts.count("Connection Failed") - alertsBefore, c.notFoundAlerts);
    EXPECT_EQ(bus->timesInputOpened(devicePort) - inputOpens, c.deviceInputOpens);
    EXPECT_EQ(bus->timesOutputOpened(devicePort) - outputOpens, c.deviceOutputOpens);
    EXPECT_TRUE(editor->isTimerRunning(detectTimer));
    if (c.connectedAfter && c.before != Before::connected)
    {
        EXPECT_TRUE(bus->isInputStarted(devicePort));
        EXPECT_TRUE(bus->isOutputOpen(devicePort));
    }
}

// The device's ports are opened by the step's test and once more by the connect sequence.
INSTANTIATE_TEST_SUITE_P(
    Steps, DetectionStepTest,
    ::testing::Values(
        StepCase{"NoDevice", Before::nothing, 1, 0, false, 0, 0, 0},
        StepCase{"DeviceInputOnly", Before::deviceInputOnly, 1, 1, false, 1, 0, 0},
        StepCase{"DeviceInputAndOutput", Before::devicePluggedIn, 1, 1, true, 0, 2, 2},
        StepCase{"DeviceVanished", Before::deviceVanished, 1, 0, false, 0, 0, 0},
        StepCase{"DeviceAs256thInput", Before::deviceAs256thInput, 1, 1, true, 0, 2, 2},
        // The step still tries the passing name beyond the limit, and its search
        // does not find it.
        StepCase{"DeviceBehind256Inputs", Before::deviceBehind256Inputs, 1, 0, false, 1, 0, 0},
        StepCase{"WhileConnected", Before::connected, 0, 0, true, 0, 0, 0}),
    CaseName());
} // namespace
