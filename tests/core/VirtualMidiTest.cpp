#include "tests/support/VirtualMidi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
struct RecordingCallback final : juce::MidiInputCallback
{
    void handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        messages.push_back(message);
        threads.push_back(std::this_thread::get_id());
    }

    std::mutex mutex;
    std::vector<juce::MidiMessage> messages;
    std::vector<std::thread::id> threads;
};

TEST(VirtualMidi, ListsPortsInOrderAndMovesLaterOnesUpWhenOneVanishes)
{
    auto bus = std::make_shared<VirtualMidiBus>();
    auto ports = bus->createPortSystem();
    bus->addInput("A");
    bus->addInput("B");
    bus->addInput("C");
    bus->addOutput("X");

    EXPECT_EQ(ports->getInputNames(), juce::StringArray({"A", "B", "C"}));
    EXPECT_EQ(ports->getOutputNames(), juce::StringArray({"X"}));

    bus->removeInput("B");
    EXPECT_EQ(ports->getInputNames(), juce::StringArray({"A", "C"}));
}

TEST(VirtualMidi, DeliversOnItsOwnThreadOnlyWhileTheInputIsStarted)
{
    auto bus = std::make_shared<VirtualMidiBus>();
    auto ports = bus->createPortSystem();
    bus->addInput("In");
    RecordingCallback callback;

    auto input = ports->openInput(0, callback);
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(bus->isInputOpen("In"));

    bus->deliver("In", juce::MidiMessage::noteOn(1, 60, 1.0f));
    bus->waitUntilDelivered();
    EXPECT_TRUE(callback.messages.empty()) << "delivered before start()";

    input->start();
    bus->deliver("In", juce::MidiMessage::noteOn(1, 61, 1.0f));
    bus->waitUntilDelivered();
    ASSERT_EQ(callback.messages.size(), 1u);
    EXPECT_EQ(callback.messages[0].getNoteNumber(), 61);
    EXPECT_NE(callback.threads[0], std::this_thread::get_id());

    input->stop();
    bus->deliver("In", juce::MidiMessage::noteOn(1, 62, 1.0f));
    bus->waitUntilDelivered();
    EXPECT_EQ(callback.messages.size(), 1u) << "delivered after stop()";

    input.reset();
    EXPECT_FALSE(bus->isInputOpen("In"));
}

TEST(VirtualMidi, RefusesPortsThatWillNotOpenAndIndexesOutsideTheList)
{
    auto bus = std::make_shared<VirtualMidiBus>();
    auto ports = bus->createPortSystem();
    RecordingCallback callback;
    bus->addInput("In");
    bus->addOutput("Out");
    bus->setInputOpenable("In", false);
    bus->setOutputOpenable("Out", false);

    EXPECT_EQ(ports->openInput(0, callback), nullptr);
    EXPECT_EQ(ports->openOutput(0), nullptr);
    EXPECT_EQ(ports->openInput(1, callback), nullptr);
    EXPECT_EQ(ports->openOutput(-1), nullptr);

    bus->setOutputOpenable("Out", true);
    auto output = ports->openOutput(0);
    EXPECT_NE(output, nullptr);
    EXPECT_EQ(ports->openOutput(0), nullptr) << "a port already in use opens once";
    EXPECT_EQ(bus->timesOutputOpened("Out"), 1);
}

TEST(VirtualMidi, RecordsWhatIsSentAndHandsItToTheReceiver)
{
    auto bus = std::make_shared<VirtualMidiBus>();
    auto ports = bus->createPortSystem();
    bus->addOutput("Out");
    std::vector<juce::MidiMessage> received;
    bus->setReceiver("Out", [&](const juce::MidiMessage& m) { received.push_back(m); });

    auto output = ports->openOutput(0);
    ASSERT_NE(output, nullptr);
    const juce::uint8 sysex[] = {0xF0, 0x7D, 0x1E, 0x01, 0, 0, 0, 0, 0xF7};
    output->sendMessageNow(juce::MidiMessage(sysex, sizeof(sysex)));

    const auto sent = bus->sentTo("Out");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(juce::MemoryBlock(sent[0].getRawData(), (size_t)sent[0].getRawDataSize()),
              juce::MemoryBlock(sysex, sizeof(sysex)));
    EXPECT_EQ(received.size(), 1u);
}

TEST(SystemMidiPorts, OpenNothingOutsideTheirLists)
{
    auto ports = core::createSystemMidiPorts();
    RecordingCallback callback;
    EXPECT_EQ(ports->openInput(ports->getInputNames().size(), callback), nullptr);
    EXPECT_EQ(ports->openOutput(ports->getOutputNames().size()), nullptr);
    EXPECT_EQ(ports->openInput(-1, callback), nullptr);
}
} // namespace
