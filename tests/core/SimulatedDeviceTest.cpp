#include "tests/support/SimulatedDevice.h"
#include "editor/core/DeviceProtocol.h"
#include "editor/core/DumpOrder.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Bytes = std::vector<uint8_t>;

// The editor's side of the device's ports, without the editor.
class DeviceSide : public ::testing::Test, private juce::MidiInputCallback
{
protected:
    void SetUp() override
    {
        device.plugIn();
        open();
    }

    void open()
    {
        input = ports->openInput(0, *this);
        ASSERT_NE(input, nullptr);
        input->start();
        output = ports->openOutput(0);
        ASSERT_NE(output, nullptr);
    }

    void send(const Bytes& bytes)
    {
        output->sendMessageNow(juce::MidiMessage(bytes.data(), static_cast<int>(bytes.size())));
        bus->waitUntilDelivered();
    }

    void sendCommand(uint8_t code, int index, int value)
    {
        const auto frame = core::makeDeviceCommand(code, index, value);
        send({frame.begin(), frame.end()});
    }

    std::vector<Bytes> replies()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return received;
    }

    std::shared_ptr<VirtualMidiBus> bus = std::make_shared<VirtualMidiBus>();
    std::unique_ptr<core::MidiPortSystem> ports = bus->createPortSystem();
    SimulatedDevice device{bus};
    std::unique_ptr<core::MidiInputPort> input;
    std::unique_ptr<core::MidiOutputPort> output;

private:
    void handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& m) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        received.emplace_back(m.getRawData(), m.getRawData() + m.getRawDataSize());
    }

    std::mutex mutex;
    std::vector<Bytes> received;
};

TEST_F(DeviceSide, AnswersTheStatusRequestWithItsStatus)
{
    device.setModel(2);
    device.setFirmware(1, 7);
    device.setLowestEditorVersion(1);
    sendCommand(core::cmdStatusRequest, 0, 1);

    ASSERT_EQ(replies().size(), 1u);
    EXPECT_EQ(replies()[0], (Bytes{0xF0, core::manufacturerId, 0x1E, 0x02, 0x01, 0x00, 0x02, 0x01,
                                   0x07, 0x00, 0xF7}));
    EXPECT_EQ(device.received().size(), 1u);
}

TEST_F(DeviceSide, AnswersTheDataRequestWithDumpNameAndSystemInThatOrder)
{
    device.setCurrentSlot(3);
    device.setPresetName("Abc");
    sendCommand(core::cmdRequestData, 0, 0);

    const auto r = replies();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].size(), 105u);
    EXPECT_EQ(r[0][3], 0x09);
    EXPECT_EQ(r[0][5], 3);
    EXPECT_EQ(r[1].size(), 47u);
    EXPECT_EQ(Bytes(r[1].begin() + 3, r[1].begin() + 10),
              (Bytes{0x0C, 0x00, 0x00, 0x00, 'A', 'b', 'c'}));
    EXPECT_EQ(r[2].size(), 33u);
    EXPECT_EQ(r[2][3], 0x0F);
}

TEST_F(DeviceSide, StoresParametersByNumberAndPresetsBySlot)
{
    sendCommand(core::cmdSetProgramParam, 53, 99); // dump position 8
    sendCommand(core::cmdSetSystemParam, 3, 64);
    const auto name = core::makePresetNameMessage(4, "Slow Horn");
    send({name.begin(), name.end()});
    sendCommand(core::cmdStorePreset, 0, 4);

    EXPECT_EQ(device.program()[8], 99);
    EXPECT_EQ(device.system()[3], 64);
    EXPECT_EQ(device.slotProgram(4)[8], 99);
    EXPECT_EQ(device.slotName(4), "Slow Horn");
    EXPECT_EQ(device.currentSlot(), 4);
    EXPECT_TRUE(replies().empty());
}

TEST_F(DeviceSide, RestartsIntoItsLoaderWhosePortsComeBackLater)
{
    device.setRestartTime(100);
    sendCommand(core::cmdPrepareUpload, 0, 0);
    EXPECT_FALSE(bus->inputNames().contains(device.portName()));

    ASSERT_TRUE(pumpUntil([&] { return bus->inputNames().contains(device.portName()); }, 2000));
    input.reset();
    output.reset();
    open();
    sendCommand(core::cmdStatusRequest, 0, 1);
    ASSERT_EQ(replies().size(), 1u);
    EXPECT_EQ(replies()[0][9], 1);

    // The loader answers a File Dump header and each packet, here with ACK.
    send(
        {0xF0, 0x7E, 0x00, 0x07, 0x01, 0x00, 0x41, 0x50, 0x50, 0x20, 0x05, 0x00, 0x00, 0x00, 0xF7});
    send({0xF0, 0x7E, 0x00, 0x07, 0x02, 0x09, 0x00, 0x00, 0x00, 0xF7});
    EXPECT_EQ(replies().back(), (Bytes{0xF0, 0x7E, 0x00, 0x7F, 0x09, 0xF7}));
    EXPECT_EQ(device.fileDumpPacketsReceived(), 1);

    device.setFileDumpAnswer(SimulatedDevice::FileDumpAnswer::cancel, 7);
    send({0xF0, 0x7E, 0x00, 0x07, 0x02, 0x0A, 0x00, 0x00, 0x00, 0xF7});
    EXPECT_EQ(replies().back(), (Bytes{0xF0, 0x7E, 0x00, 0x7D, 0x07, 0xF7}));
}

TEST_F(DeviceSide, FaultsSilenceAndCutReplies)
{
    device.setSilent(true);
    sendCommand(core::cmdStatusRequest, 0, 1);
    EXPECT_TRUE(replies().empty());
    EXPECT_EQ(device.receivedCommands(core::cmdStatusRequest).size(), 1u);

    device.setSilent(false);
    device.setReplyCut(5);
    sendCommand(core::cmdStatusRequest, 0, 1);
    ASSERT_EQ(replies().size(), 1u);
    EXPECT_EQ(replies()[0], (Bytes{0xF0, core::manufacturerId, 0x1E, 0x02, 0x01, 0xF7}));
}
} // namespace
