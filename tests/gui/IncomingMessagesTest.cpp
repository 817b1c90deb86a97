#include "editor/core/DeviceProtocol.h"
#include "editor/core/DeviceReplies.h"
#include "editor/core/DumpOrder.h"
#include "editor/core/ParameterModel.h"
#include "tests/gui/LinkFixture.h"

namespace
{
// The editor's input handler fed directly, as the input thread feeds it, without a device.
class IncomingTest : public LinkTest
{
protected:
    void SetUp() override
    {
        startEditor();
        editor->midiInputName = devicePort;
    }

    static std::vector<uint8_t> status(uint8_t model, uint8_t major, uint8_t minor,
                                       uint8_t loader = 0)
    {
        return {0xF0, core::manufacturerId, 0x1E, 0x02, 0x01, 0x00, model, major, minor, loader,
                0xF7};
    }

    static std::vector<uint8_t> dump(uint8_t slot, uint8_t first)
    {
        std::vector<uint8_t> bytes{0xF0, core::manufacturerId, 0x1E, 0x09, 0x00, slot};
        for (int j = 0; j < core::dumpLength; ++j)
            bytes.push_back(static_cast<uint8_t>((first + j) & 0x7F));
        bytes.push_back(0xF7);
        return bytes;
    }

    std::vector<uint8_t> params() const
    {
        std::vector<uint8_t> bytes;
        for (const auto& b : editor->programParams)
            bytes.push_back(b);
        return bytes;
    }
};

TEST_F(IncomingTest, StatusStoresModelFirmwareAndLoaderAndAnswersTheFirstWithADataRequest)
{
    editor->awaitingFirstStatus = true;
    receive(status(2, 1, 7, 1));

    EXPECT_EQ(editor->programParams[core::paramModelId], 2);
    EXPECT_EQ(editor->programParams[core::paramLoaderMode], 1);
    EXPECT_EQ(editor->firmwareMajor, 1);
    EXPECT_EQ(editor->firmwareMinor, 7);
    EXPECT_EQ(editor->firmwareVersion, 107);
    EXPECT_FALSE(editor->rotarySimLayout);
    // A loader without a requested upload asks for firmware instead of the data.
    EXPECT_TRUE(pumpUntil([&] { return alerts.count("Firmware NOT present!") == 1; }, 1000));
    EXPECT_TRUE(editor->awaitingFirstStatus);

    receive(status(2, 1, 7, 0));
    EXPECT_FALSE(editor->awaitingFirstStatus);
}

TEST_F(IncomingTest, ProgramDumpMovesIntoTheParametersAndTheSlotsShift)
{
    editor->awaitingFirstStatus = true;
    receive(dump(4, 10));
    receive(dump(2, 20));

    EXPECT_EQ(editor->previousPresetSlot, 4);
    EXPECT_EQ(editor->currentPresetSlot, 2);
    for (size_t j = 0; j < core::dumpLength; ++j)
        EXPECT_EQ(editor->dumpBytes[j], (20 + j) & 0x7F) << j;
    EXPECT_EQ(editor->programParams[53], 28);  // dump position 8
    EXPECT_EQ(editor->programParams[88], 116); // the last of positions 88 to 96
    EXPECT_EQ(editor->programParams[core::paramPresetVersion], 117);
}

TEST_F(IncomingTest, ParameterReplyWritesTheParameterAtItsDumpPosition)
{
    receive({0xF0, core::manufacturerId, 0x1E, 0x08, 0x00, 0x08, 0x00, 0x40, 0xF7});
    EXPECT_EQ(editor->programParams[53], 64);
    receive({0xF0, core::manufacturerId, 0x1E, 0x08, 0x00, 0x08, 0x40, 0x40, 0xF7});
    EXPECT_EQ(editor->programParams[53], 192);
}

TEST_F(IncomingTest, WhileTheFirstStatusIsAwaitedOnlyADumpRefreshesTheControls)
{
    // Dump position 0 carries parameter 0, which has a knob.
    ASSERT_NE(editor->paramDescriptors[0].displayTable, nullptr);
    const auto top = static_cast<uint8_t>(editor->knobs[0].getMaximum());
    ASSERT_GT(top, 2);
    ASSERT_EQ(editor->knobs[0].getValue(), 0.0);

    editor->awaitingFirstStatus = true;
    receive({0xF0, core::manufacturerId, 0x1E, 0x08, 0x00, 0x00, 0x00, top, 0xF7});
    EXPECT_EQ(editor->programParams[0], top);
    EXPECT_EQ(editor->knobs[0].getValue(), 0.0);

    receive(dump(0, 2));
    EXPECT_EQ(editor->knobs[0].getValue(), 2.0);

    editor->awaitingFirstStatus = false;
    receive({0xF0, core::manufacturerId, 0x1E, 0x08, 0x00, 0x00, 0x00, top, 0xF7});
    EXPECT_EQ(editor->knobs[0].getValue(), top);
}

TEST_F(IncomingTest, ParameterReplyPastTheDumpChangesNothing)
{
    const auto before = params();
    // Position 0x40 | 0x10 with bit 7 from b3: 144.
    receive({0xF0, core::manufacturerId, 0x1E, 0x08, 0x40, 0x10, 0x00, 0x05, 0xF7});
    receive({0xF0, core::manufacturerId, 0x1E, 0x08, 0x00, 0x62, 0x00, 0x05, 0xF7}); // 98
    EXPECT_EQ(params(), before);
}

TEST_F(IncomingTest, NameAndSystemRepliesLandInTheirFields)
{
    SimulatedDevice named(bus);
    named.setPresetName("Slow Horn");
    for (int i = 0; i < core::systemParamCount; ++i)
        named.setSystemByte(i, static_cast<uint8_t>(100 - i));

    receive(named.presetNameReply());
    receive(named.systemDumpReply());

    EXPECT_EQ(editor->presetName, "Slow Horn");
    for (int i = 0; i < core::systemParamCount; ++i)
        EXPECT_EQ(editor->systemParams[i], 100 - i) << i;
}

// Every reply shape cut short after a full dump has filled the buffer: the bytes the device
// did not send must not be read from the dump.
TEST_F(IncomingTest, RepliesShorterThanTheirLayoutAreIgnored)
{
    receive(dump(3, 1));
    editor->presetName = "Kept";
    const auto before = params();

    const std::vector<std::vector<uint8_t>> shortReplies{
        {0xF0, core::manufacturerId, 0x1E, 0x02, 0x01, 0xF7},
        {0xF0, core::manufacturerId, 0x1E, 0x08, 0x00, 0x05, 0xF7},
        {0xF0, core::manufacturerId, 0x1E, 0x09, 0x00, 0x05, 0x11, 0x22, 0xF7},
        {0xF0, core::manufacturerId, 0x1E, 0x0C, 0x00, 0x00, 0x00, 0x41, 0xF7},
        {0xF0, core::manufacturerId, 0x1E, 0x0F, 0x00, 0x00, 0x01, 0xF7}};
    for (const auto& reply : shortReplies)
    {
        SCOPED_TRACE(juce::String::toHexString(reply.data(), static_cast<int>(reply.size())));
        editor->stopTimer(linkTimeoutTimer);
        receive(reply);
        // Still a sign of life.
        EXPECT_TRUE(editor->isTimerRunning(linkTimeoutTimer));
    }

    EXPECT_EQ(params(), before);
    EXPECT_EQ(editor->firmwareMajor, 0);
    EXPECT_EQ(editor->currentPresetSlot, 3);
    EXPECT_EQ(editor->presetName, "Kept");
    for (const auto& b : editor->systemParams)
        EXPECT_EQ(b, 0);

    // A handshake without its packet byte.
    editor->lastHandshake = core::handshakeWait;
    receive({0xF0, 0x7E, 0x00, 0x7F, 0xF7});
    EXPECT_EQ(editor->lastHandshake, core::handshakeWait);
    EXPECT_FALSE(editor->isTimerRunning(ackTimer));
}

TEST_F(IncomingTest, OversizedMessagesAreIgnoredAndWriteNothingPastTheBuffer)
{
    const auto before = params();
    uint8_t templateBefore[9];
    std::copy(std::begin(editor->commandTemplate), std::end(editor->commandTemplate),
              templateBefore);

    std::vector<uint8_t> huge{0xF0, core::manufacturerId, 0x1E, 0x09, 0x00, 0x02};
    huge.resize(200, 0x55);
    huge.push_back(0xF7);
    receive(huge);

    EXPECT_EQ(params(), before);
    EXPECT_EQ(editor->currentPresetSlot, 0xFF);
    EXPECT_TRUE(std::equal(std::begin(templateBefore), std::end(templateBefore),
                           std::begin(editor->commandTemplate)));
    EXPECT_TRUE(editor->isTimerRunning(linkTimeoutTimer));
}

TEST_F(IncomingTest, NonSysExAndForeignPortsAreNoSignOfLife)
{
    editor->stopTimer(linkTimeoutTimer);
    editor->handleIncomingMidiMessage(nullptr, juce::MidiMessage::noteOn(1, 60, 0.5f));
    editor->handleIncomingMidiMessage(nullptr, juce::MidiMessage::controllerEvent(1, 7, 100));
    EXPECT_FALSE(editor->isTimerRunning(linkTimeoutTimer));

    editor->midiInputName = "Quorvane Tornelle MIDI";
    receive(status(1, 1, 10));
    EXPECT_FALSE(editor->isTimerRunning(linkTimeoutTimer));
    EXPECT_EQ(editor->programParams[core::paramModelId], 0);
}

TEST_F(IncomingTest, GarbageSysExChangesNothing)
{
    const auto before = params();
    receive({0xF0, 0xF7});
    receive({0xF0, 0x01, 0xF7});
    receive({0xF0, 0x00, 0x20, 0x33, 0x01, 0x02, 0x03, 0xF7});
    receive({0xF0, core::manufacturerId, 0x1E, 0x55, 0x01, 0x02, 0x03, 0x04, 0x05, 0xF7});
    EXPECT_EQ(params(), before);
    EXPECT_EQ(editor->firmwareVersion, 0);
}

TEST_F(IncomingTest, FileDumpHandshakesFromAnyDeviceAndPacket)
{
    struct Case
    {
        uint8_t subId;
        uint8_t handshake;
    };
    for (const auto& c : {Case{0x7C, core::handshakeWait}, Case{0x7E, core::handshakeNak},
                          Case{0x7F, core::handshakeAck}, Case{0x7D, core::handshakeCancel}})
    {
        SCOPED_TRACE(int(c.subId));
        editor->startTimer(linkTimeoutTimer, 8000);
        editor->startTimer(uploadTimer, 60000);
        receive({0xF0, 0x7E, 0x55, c.subId, 0x23, 0xF7});

        EXPECT_EQ(editor->lastHandshake, c.handshake);
        EXPECT_EQ(editor->handshakeData, 0x23);
        EXPECT_FALSE(editor->isTimerRunning(linkTimeoutTimer));
        EXPECT_EQ(editor->isTimerRunning(uploadTimer), c.subId != 0x7D);
    }
}

TEST_F(IncomingTest, AckReportsProgressAndArmsTheAcknowledgeTimer)
{
    editor->firmwareImage.reset(new uint8_t[512000]);
    editor->firmwareSize = 1000;
    editor->chunkPointer = editor->firmwareImage.get() + 250;

    const uint8_t ack[] = {0xF0, 0x7E, 0x00, 0x7F, 0x02, 0xF7};
    editor->handleIncomingMidiMessage(nullptr, juce::MidiMessage(ack, 6));
    EXPECT_DOUBLE_EQ(editor->uploadProgress, 0.25);
    EXPECT_TRUE(editor->isTimerRunning(ackTimer));

    // The next packet went out and nothing came back within 5 ms: taken as acknowledged.
    editor->lastHandshake = core::handshakeWait;
    EXPECT_TRUE(pumpUntil([&] { return editor->lastHandshake == core::handshakeAck; }, 500));
}

TEST_F(IncomingTest, EndOfFileOnlyStopsTheLinkTimeout)
{
    editor->lastHandshake = core::handshakeNak;
    editor->handshakeData = 9;
    receive({0xF0, 0x7E, 0x00, 0x7B, 0x00, 0xF7});
    EXPECT_EQ(editor->lastHandshake, core::handshakeNak);
    EXPECT_EQ(editor->handshakeData, 9);
    EXPECT_FALSE(editor->isTimerRunning(linkTimeoutTimer));
}

TEST_F(IncomingTest, MessagesDuringARequestedUploadLeaveTheLinkTimeoutStopped)
{
    editor->uploadRequested = true;
    receive(status(0, 1, 10, 1));
    EXPECT_FALSE(editor->isTimerRunning(linkTimeoutTimer));
    // The loader's status starts the upload instead of asking for firmware.
    EXPECT_FALSE(editor->uploadRequested);
    EXPECT_EQ(alerts.count("Firmware NOT present!"), 0);
}

TEST_F(IncomingTest, KindsOutsideTheTableAreIgnored)
{
    const auto before = params();
    for (int kind : {0, 2, 11, -1})
        editor->postMessage(new InternalMessage(kind, 1));
    pumpFor(30);
    EXPECT_EQ(params(), before);
    EXPECT_TRUE(alerts.seen.empty());
}
} // namespace
