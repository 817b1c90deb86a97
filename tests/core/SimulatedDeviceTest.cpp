#include "tests/support/SimulatedDevice.h"
#include "core/DeviceProtocol.h"
#include "core/DeviceReplies.h"
#include "core/FileDump.h"
#include "tests/support/DeviceFrames.h"
#include "tests/support/TestHelpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
// The editor's side of the device's ports, without the editor. The bus delivers on demand, so
// every answer has arrived by the time send() returns.
class DeviceSide : public ::testing::Test, private juce::MidiInputCallback
{
protected:
    void SetUp() override
    {
        device.setStrict(true);
        device.plugIn();
        open();
    }

    void TearDown() override { EXPECT_THAT(device.complaints(), ::testing::IsEmpty()); }

    void open()
    {
        input = ports->openInput(ports->listInputs()[0].identifier, *this);
        ASSERT_NE(input, nullptr);
        input->start();
        output = ports->openOutput(ports->listOutputs()[0].identifier);
        ASSERT_NE(output, nullptr);
    }

    // Waits for the device's ports after a restart and opens them again.
    void reopenOnceBack()
    {
        ASSERT_TRUE(pumpUntil([&] { return bus->inputNames().contains(device.portName()); }, 2000));
        input.reset();
        output.reset();
        open();
    }

    static Bytes filePacket(const Bytes& file, uint8_t number)
    {
        Bytes packet(core::fileDumpPacketMaxSize);
        packet.resize(static_cast<std::size_t>(core::makeFileDumpPacket(
            packet.data(), file.data(), static_cast<int>(file.size()), number)));
        return packet;
    }

    void send(const Bytes& frame)
    {
        output->sendMessageNow(toMidi(frame));
        bus->deliverQueued();
    }

    std::shared_ptr<VirtualMidiBus> bus =
        std::make_shared<VirtualMidiBus>(VirtualMidiBus::Delivery::onDemand);
    std::unique_ptr<core::MidiPortSystem> ports = bus->createPortSystem();
    SimulatedDevice device{bus};
    std::unique_ptr<core::MidiInputPort> input;
    std::unique_ptr<core::MidiOutputPort> output;
    std::vector<Bytes> replies;

private:
    void handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& m) override
    {
        replies.push_back(bytesOf(m));
    }
};

TEST_F(DeviceSide, AnswersTheStatusRequestWithItsStatus)
{
    device.setModel(2);
    device.setFirmware(1, 7);
    device.setLowestEditorVersion(1);
    send(frames::statusRequest());

    EXPECT_EQ(replies,
              std::vector<Bytes>{frames::device({0x02, 0x01, 0x00, 0x02, 0x01, 0x07, 0x00})});
    EXPECT_EQ(device.received().size(), 1u);
}

TEST_F(DeviceSide, AnswersTheDataRequestWithDumpNameAndSystemInThatOrder)
{
    device.setCurrentSlot(3);
    device.setPresetName("Abc");
    send(frames::dataRequest());

    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].size(), 105u);
    EXPECT_EQ(replies[0][3], core::replyProgramDump);
    EXPECT_EQ(replies[0][5], 3);
    EXPECT_EQ(replies[1].size(), 47u);
    EXPECT_EQ(Bytes(replies[1].begin() + 3, replies[1].begin() + 10),
              (Bytes{0x0C, 0x00, 0x00, 0x00, 'A', 'b', 'c'}));
    EXPECT_EQ(replies[2].size(), 33u);
    EXPECT_EQ(replies[2][3], core::replySystemDump);
}

TEST_F(DeviceSide, StoresParametersByNumberAndPresetsBySlot)
{
    send(frames::setParam(53, 99)); // dump position 8
    send(frames::setSystemParam(3, 64));
    send(frames::presetName(4, "Slow Horn"));
    send(frames::command(core::cmdStorePreset, 0, 4));

    EXPECT_EQ(device.program()[8], 99);
    EXPECT_EQ(device.system()[3], 64);
    EXPECT_EQ(device.slotProgram(4)[8], 99);
    EXPECT_EQ(device.slotName(4), "Slow Horn");
    EXPECT_EQ(device.currentSlot(), 4);
    EXPECT_TRUE(replies.empty());
}

TEST_F(DeviceSide, RestartsIntoItsLoaderAndAfterAWholeFileIntoTheNewFirmware)
{
    device.setRestartTime(100);
    send(frames::command(core::cmdPrepareUpload, 0, 0));
    EXPECT_FALSE(bus->inputNames().contains(device.portName()));
    reopenOnceBack();
    send(frames::statusRequest());
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0][9], 1);

    // The loader answers the header and each packet, here with ACK.
    const std::string text = "..VersionMa:ACPU  002 017..";
    const Bytes file(text.begin(), text.end());
    send(core::makeFileDumpHeader(static_cast<int>(file.size())));
    EXPECT_EQ(replies.back(), frames::handshake(core::fileDumpAck, 0x00));
    send(filePacket(file, 0));
    EXPECT_EQ(replies.back(), frames::handshake(core::fileDumpAck, 0x00));
    EXPECT_EQ(device.fileDumpPacketsReceived(), 1);

    // The end of the whole file restarts it into the firmware the file holds.
    send(core::makeFileDumpEndOfFile());
    EXPECT_EQ(device.loadedFirmware(), file);
    EXPECT_FALSE(bus->inputNames().contains(device.portName()));
    reopenOnceBack();
    replies.clear();
    send(frames::statusRequest());
    EXPECT_EQ(replies, std::vector<Bytes>{frames::statusReply(1, 0, 2, 17, false)});
    EXPECT_EQ(device.fileDumpLog(), (std::vector<std::string>{"header 27", "packet 0", "end"}));
}

TEST_F(DeviceSide, ItsLoaderCancelsWithTheScriptedStatusCode)
{
    device.setRestartTime(0);
    send(frames::command(core::cmdPrepareUpload, 0, 0));
    reopenOnceBack();

    device.setFileDumpAnswer(SimulatedDevice::FileDumpAnswer::cancel, 7);
    send(core::makeFileDumpHeader(10));
    EXPECT_EQ(replies.back(), frames::handshake(core::fileDumpCancel, 0x07));
    // The editor's own cancel is taken without an answer.
    replies.clear();
    send(core::makeFileDumpCancel());
    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(device.isInLoader());
}

TEST_F(DeviceSide, FaultsSilenceAndCutReplies)
{
    device.setSilent(true);
    send(frames::statusRequest());
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(device.receivedCommands(core::cmdStatusRequest).size(), 1u);

    device.setSilent(false);
    device.setReplyCut(5);
    send(frames::statusRequest());
    EXPECT_EQ(replies, std::vector<Bytes>{frames::device({0x02, 0x01})});
}

// In strict mode every request the device cannot take is kept, so that a test fails instead of
// a request being dropped unseen.
TEST_F(DeviceSide, StrictModeKeepsWhatItCannotTake)
{
    const std::vector<Bytes> cannotTake{
        frames::device({0x01, 0x00}),                  // a command cut short
        frames::command(0x55, 0, 0),                   // an unknown command
        frames::setParam(core::editableParamCount, 1), // no such parameter
        frames::setParam(5, 128),                      // a value above 7 bits
        frames::setSystemParam(core::systemParamCount, 0),
        frames::command(core::cmdStorePreset, 0, 6),            // no seventh slot
        frames::fileDump(0x00, 0x07, {0x02, 0x01, 0x00, 0x00}), // a packet outside the loader
        Bytes{0xF0, 0x00, 0x20, 0x33, 0x01, 0xF7},              // for another maker's device
        Bytes{0x90, 0x40, 0x7F},                                // not system-exclusive
    };
    for (const auto& frame : cannotTake)
        send(frame);

    const auto complaints = device.complaints();
    ASSERT_EQ(complaints.size(), cannotTake.size());
    for (size_t i = 0; i < complaints.size(); ++i)
        EXPECT_THAT(complaints[i], ::testing::EndsWith(toHex(cannotTake[i])));
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(device.system(), (std::array<uint8_t, core::systemParamCount>{}));

    // Off, the same requests are dropped without a word.
    device.setStrict(false);
    for (const auto& frame : cannotTake)
        send(frame);
    EXPECT_EQ(device.complaints().size(), cannotTake.size());
    device.setStrict(true);
    // The complaints above were this test's own: the tear-down must not see them.
    device.clearComplaints();
}
} // namespace
