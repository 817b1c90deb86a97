#include "core/DeviceProtocol.h"
#include "core/DeviceReplies.h"
#include "core/DumpOrder.h"
#include "core/ParameterModel.h"
#include "editor/EmbeddedImages.h"
#include "tests/gui/support/EditorWithDevice.h"
#include "tests/support/DeviceFrames.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace
{
const juce::String connectionFailed("Connection Failed");

// The editor's link with the device: finding it, connecting, polling and losing it.
class LinkTest : public EditorWithDevice
{
};

TEST_F(LinkTest, WithoutADeviceTheEditorWaitsInTheDisconnectedState)
{
    startEditor();
    pumpFor(500);

    EXPECT_FALSE(editor->connected);
    EXPECT_TRUE(editor->isTimerRunning(detectTimer));
    EXPECT_EQ(editor->getTimerInterval(detectTimer), 200);
    EXPECT_TRUE(alerts.seen.empty());
}

TEST_F(LinkTest, APluggedInDeviceIsConnectedAndItsDataLandsInTheBytes)
{
    for (int j = 0; j < core::dumpLength; ++j)
        device.setProgramByte(j, static_cast<uint8_t>((j * 3 + 1) & 0x7F));
    // A toggle's byte is 0 or 1; another value would be echoed back as 1.
    for (int j = 0; j < core::dumpLength; ++j)
        if (core::dumpOrder[j] == core::paramXoverSlope)
            device.setProgramByte(j, 1);
    device.setPresetName("Chorale");
    for (int i = 0; i < core::systemParamCount; ++i)
        device.setSystemByte(i, static_cast<uint8_t>(i + 40));
    device.setCurrentSlot(4);
    device.setModel(1);

    connectToDevice();

    EXPECT_TRUE(editor->connectButton.getToggleState());
    EXPECT_TRUE(bus->isInputStarted(devicePort));
    EXPECT_TRUE(bus->isOutputOpen(devicePort));
    EXPECT_EQ(editor->midiInputIndex, 0);
    EXPECT_EQ(editor->midiOutputIndex, 0);

    // Status first; the data request once the first status has come back, after nothing but
    // status requests (a poll may go out before the message thread gets to the request).
    const auto sent = device.received();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(bytesOf(sent[0]), frames::statusRequest());
    const auto request = std::find_if(sent.begin(), sent.end(),
                                      [](const juce::MidiMessage& m)
                                      { return bytesOf(m) == frames::dataRequest(); });
    ASSERT_NE(request, sent.end());
    for (auto before = sent.begin(); before != request; ++before)
        EXPECT_EQ(bytesOf(*before), frames::statusRequest());
    EXPECT_EQ(device.receivedCommands(core::cmdRequestData).size(), 1u);

    const auto program = device.program();
    for (int j = 0; j < core::dumpLength; ++j)
        EXPECT_EQ(editor->dumpBytes[j], program[j]) << j;
    for (int j = 0; j < core::editableParamCount; ++j)
        EXPECT_EQ(editor->programParams[core::dumpOrder[j]], program[j]) << j;
    EXPECT_EQ(editor->presetName, "Chorale");
    for (int i = 0; i < core::systemParamCount; ++i)
        EXPECT_EQ(editor->systemParams[i], i + 40);
    EXPECT_EQ(editor->currentPresetSlot, 4);
    EXPECT_EQ(editor->programParams[core::paramModelId], 1);
    EXPECT_EQ(editor->firmwareVersion, 110);
    // Model 1 lays out its drum mode once per build.
    EXPECT_FALSE(editor->drumModeLayout);
    EXPECT_TRUE(editor->rotarySimLayout);
    EXPECT_TRUE(editor->bassEnhancerLayout);
    EXPECT_TRUE(alerts.seen.empty());
}

TEST_F(LinkTest, ConnectedItPollsTheStatusEverySecondAndKeepsDetectionIdle)
{
    connectToDevice();
    EXPECT_EQ(editor->getTimerInterval(statusPollTimer), 1000);
    EXPECT_EQ(editor->getTimerInterval(linkTimeoutTimer), 8000);
    EXPECT_TRUE(editor->isTimerRunning(detectTimer));

    device.clearReceived();
    ASSERT_TRUE(
        pumpUntil([&] { return device.receivedCommands(core::cmdStatusRequest).size() >= 2; }));
    // Nothing but status requests, and no second connect from the detection step.
    for (const auto& m : device.received())
        EXPECT_EQ(bytesOf(m), frames::statusRequest());
    EXPECT_EQ(bus->timesInputOpened(devicePort), 2);
}

TEST_F(LinkTest, VersionAndLayoutAreCheckedOncePerConnection)
{
    // Its answer would lead to the firmware file; here it only shows that the check ran.
    alerts.leftOpen.add("Firmware version error");
    device.setFirmware(1, 3);
    device.setModel(2);
    connectToDevice();
    EXPECT_EQ(editor->firmwareVersion, 103);
    EXPECT_FALSE(editor->rotarySimLayout);

    // Later statuses of the same connection do not check again.
    device.setFirmware(1, 20);
    device.clearReceived();
    ASSERT_TRUE(
        pumpUntil([&] { return device.receivedCommands(core::cmdStatusRequest).size() >= 1; }));
    bus->waitUntilDelivered();
    handlePostedMessages();
    EXPECT_EQ(editor->firmwareVersion, 103);
    EXPECT_EQ(editor->firmwareMinor, 20);

    // A new connection rebuilds the layout and checks again.
    editor->connectDevice(false);
    EXPECT_FALSE(editor->versionChecked);
    editor->connectDevice(true);
    ASSERT_TRUE(pumpUntil([&] { return editor->firmwareVersion == 120; }));
    EXPECT_FALSE(editor->rotarySimLayout);
}

TEST_F(LinkTest, SwitchingTheConnectionOffAndOn)
{
    connectToDevice();
    ASSERT_TRUE(embeddedImage("connected_on").isValid());
    EXPECT_EQ(editor->connectionLed.getImage(), embeddedImage("connected_on"));
    editor->halvornButton.setToggleState(true, juce::dontSendNotification);
    editor->knobs[5].setValue(editor->knobs[5].getMaximum(), juce::dontSendNotification);
    const uint8_t byte5 = editor->programParams[5];

    editor->connectDevice(false);

    EXPECT_FALSE(editor->connected);
    EXPECT_FALSE(editor->connectButton.getToggleState());
    EXPECT_FALSE(bus->isInputOpen(devicePort));
    EXPECT_FALSE(bus->isOutputOpen(devicePort));
    EXPECT_EQ(editor->modelLabel.getText(), "DEMO VERSION");
    EXPECT_EQ(editor->firmwareLabel.getText(), "Please connect");
    EXPECT_EQ(editor->connectionLed.getImage(), embeddedImage("connected_off"));
    EXPECT_FALSE(editor->halvornButton.getToggleState());
    EXPECT_EQ(editor->knobs[5].getValue(), editor->knobs[5].getMinimum());
    EXPECT_EQ(editor->programParams[5], byte5);
    for (int id : {statusPollTimer, linkTimeoutTimer})
        EXPECT_FALSE(editor->isTimerRunning(id)) << id;
    EXPECT_TRUE(editor->isTimerRunning(detectTimer));

    device.clearReceived();
    editor->connectDevice(true);
    EXPECT_TRUE(editor->connected);
    EXPECT_TRUE(editor->connectButton.getToggleState());
    EXPECT_TRUE(editor->awaitingFirstStatus);
    // The build only shows MANUAL again: the first the device hears is the status request.
    ASSERT_GE(device.received().size(), 1u);
    EXPECT_EQ(bytesOf(device.received()[0]), frames::statusRequest());
    EXPECT_TRUE(pumpUntil([&] { return !editor->awaitingFirstStatus; }));
}

// The one slow test: 8 s of silence.
TEST_F(LinkTest, SilenceEndsTheLinkAfterEightSeconds)
{
    connectToDevice();
    device.setSilent(true);
    // The device is gone by the time the alert is answered, so detection finds nothing.
    alerts.beforeAnswer = [&](juce::AlertWindow&) { device.unplug(); };

    ASSERT_TRUE(pumpUntil([&] { return !alerts.seen.empty(); }));
    EXPECT_EQ(alerts.seen[0].title, "Connection Link Timeout!");
    EXPECT_EQ(alerts.seen[0].message, "Connection Timeout.\n\nDevice does not respond, please "
                                      "check connection and reconnect.");
    ASSERT_TRUE(pumpUntil([&] { return !editor->connected; }));
    pumpFor(50);

    EXPECT_EQ(alerts.seen.size(), 1u);
    EXPECT_FALSE(editor->connectButton.getToggleState());
    EXPECT_FALSE(editor->midiInput || editor->midiOutput);
    EXPECT_EQ(editor->modelLabel.getText(), "DEMO VERSION");
    EXPECT_TRUE(editor->isTimerRunning(detectTimer));
    EXPECT_FALSE(editor->isTimerRunning(linkTimeoutTimer));
    EXPECT_FALSE(editor->isTimerRunning(statusPollTimer));
}

TEST_F(LinkTest, BrokenRepliesFromTheDeviceChangeNothing)
{
    device.setPresetName("Kept");
    connectToDevice();
    std::vector<uint8_t> before;
    for (const auto& b : editor->programParams)
        before.push_back(b);

    device.setReplyCut(8);
    device.setModel(2);
    device.setProgramByte(3, 99);
    editor->sendDataRequest();
    device.sendSysEx(Bytes(300, 0x09));
    device.send(frames::device({core::replyPresetName, 0x00}));
    device.send(juce::MidiMessage::noteOn(1, 64, 1.0f));
    ASSERT_TRUE(
        pumpUntil([&] { return device.receivedCommands(core::cmdStatusRequest).size() >= 2; }));
    bus->waitUntilDelivered();
    handlePostedMessages();

    std::vector<uint8_t> after;
    for (const auto& b : editor->programParams)
        after.push_back(b);
    EXPECT_EQ(after, before);
    EXPECT_EQ(editor->presetName, "Kept");
    EXPECT_TRUE(editor->rotarySimLayout);
    EXPECT_TRUE(editor->connected);
}

TEST_F(LinkTest, ALoaderWithoutARequestedUploadAsksForFirmwareOncePerDisconnection)
{
    device.setLoaderMode(true);
    alerts.answerAfterMs = -1;
    device.plugIn();
    startEditor();

    ASSERT_TRUE(pumpUntil([&] { return alerts.count("Firmware NOT present!") == 1; }));
    EXPECT_EQ(alerts.seen[0].message, "Please select a valid firmware .bin file and load it.");
    ASSERT_TRUE(
        pumpUntil([&] { return device.receivedCommands(core::cmdStatusRequest).size() >= 3; }));
    EXPECT_EQ(alerts.seen.size(), 1u);
    EXPECT_EQ(editor->programParams[core::paramLoaderMode], 1);
}

TEST_F(LinkTest, ADeviceWithoutAnOutputGivesOneAlertAtATime)
{
    bus->addInput(devicePort);
    alerts.answerAfterMs = 1000;
    // Should alerts pile up, unwind them so that the test ends and reports it.
    alerts.onNesting = [&]
    {
        editor->stopTimer(detectTimer);
        alerts.answerAfterMs = 0;
    };
    startEditor();

    ASSERT_TRUE(pumpUntil([&] { return alerts.seen.size() >= 2; }));
    EXPECT_EQ(alerts.mostOpenAtOnce, 1);
    EXPECT_EQ(alerts.mostAliveAtOnce, 1);
    for (const auto& seen : alerts.seen)
    {
        EXPECT_EQ(seen.title, connectionFailed);
        EXPECT_EQ(seen.message, "Device not found!\nPlease, check USB connection and retry ");
    }
    EXPECT_FALSE(editor->connected);
    EXPECT_FALSE(bus->isInputOpen(devicePort));
}

TEST_F(LinkTest, APortThatWillNotOpenStopsDetection)
{
    device.setPortsOpenable(true, false);
    device.plugIn();
    startEditor();

    ASSERT_TRUE(pumpUntil([&] { return !editor->isTimerRunning(detectTimer); }));
    EXPECT_FALSE(editor->connected);
    EXPECT_EQ(bus->timesOutputOpened(devicePort), 0);
    pumpFor(400);
    EXPECT_TRUE(alerts.seen.empty());

    editor->connectDevice(true);
    ASSERT_EQ(alerts.seen.size(), 1u);
    EXPECT_EQ(alerts.seen[0].title, connectionFailed);
    EXPECT_EQ(alerts.seen[0].message,
              "The midi port may be in use by another\napplication. Please, close it and retry.  ");
    EXPECT_FALSE(editor->isTimerRunning(detectTimer));
    EXPECT_FALSE(editor->connected);
}

TEST_F(LinkTest, ASecondPassingInputRunsTheConnectSequenceTwice)
{
    device.plugIn();
    device.addSecondInput();
    startEditor();

    ASSERT_TRUE(pumpUntil([&] { return editor->connected; }));
    EXPECT_EQ(editor->midiInputIndex, 0);
    EXPECT_EQ(bus->timesInputOpened(devicePort), 3);
    EXPECT_EQ(bus->timesInputOpened("Quorvane Tornelle 2 MIDI 2"), 0);
    // Both sequences ran in one detection step, each asking for the status, before anything
    // else could go out; polls may follow on a slow machine.
    const auto sent = device.received();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(bytesOf(sent[0]), frames::statusRequest());
    EXPECT_EQ(bytesOf(sent[1]), frames::statusRequest());
    EXPECT_TRUE(alerts.seen.empty());
}

// The device's replies reach the editor only when the test hands them over, so that several
// can be made to arrive before the message thread handles what the first one posted.
class LinkOnDemandTest : public ::testing::Test, protected EditorOnVirtualPorts
{
protected:
    LinkOnDemandTest() { device.setStrict(true); }

    void TearDown() override
    {
        // Before the device, which the editor's ports still reach.
        stopEditor();
        EXPECT_THAT(device.complaints(), ::testing::IsEmpty());
    }

    SimulatedDevice device{bus};
};

TEST_F(LinkOnDemandTest, StatusesHeardBeforeTheDataRequestGoesOutAskForTheDataOnce)
{
    device.setPresetName("Asked Once");
    device.plugIn();
    startEditor();
    ASSERT_TRUE(pumpUntil([&] { return editor->connected; }));

    // The connect's status and a poll's are both answered before the first answer's request
    // is handled; each posts one.
    editor->sendStatusRequest();
    ASSERT_GE(bus->deliverQueued(), 2);
    handlePostedMessages();
    // The answers to the data request.
    ASSERT_EQ(bus->deliverQueued(), 3);
    handlePostedMessages();

    EXPECT_EQ(device.receivedCommands(core::cmdRequestData).size(), 1u);
    EXPECT_FALSE(editor->awaitingFirstStatus);
    EXPECT_EQ(editor->presetName, "Asked Once");
}

TEST_F(LinkTest, ClosingWhileConnectedKeepsTheFoundPortIndexes)
{
    bus->addInput("Midi Through Port-0");
    bus->addOutput("Midi Through Port-0");
    connectToDevice();
    EXPECT_EQ(editor->midiInputIndex, 1);

    stopEditor();

    EXPECT_FALSE(bus->isInputOpen(devicePort));
    EXPECT_FALSE(bus->isOutputOpen(devicePort));
    auto settings = juce::parseXML(home.userSettingsFile());
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->toString().contains("\"MidiInputIndex\" val=\"1\""))
        << settings->toString();
}
} // namespace
