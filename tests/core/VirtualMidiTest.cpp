#include "tests/support/VirtualMidi.h"
#include "tests/support/DeviceFrames.h"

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

TEST(VirtualMidi, OnDemandDeliversOnTheCallersThreadOnlyWhenAsked)
{
    auto bus = std::make_shared<VirtualMidiBus>(VirtualMidiBus::Delivery::onDemand);
    auto ports = bus->createPortSystem();
    bus->addInput("In");
    RecordingCallback callback;
    auto input = ports->openInput(0, callback);
    ASSERT_NE(input, nullptr);

    bus->deliver("In", juce::MidiMessage::noteOn(1, 60, 1.0f));
    EXPECT_EQ(bus->deliverQueued(), 0) << "delivered before start()";

    input->start();
    bus->deliver("In", juce::MidiMessage::noteOn(1, 61, 1.0f));
    bus->deliver("In", juce::MidiMessage::noteOn(1, 62, 1.0f));
    EXPECT_TRUE(callback.messages.empty()) << "delivered before it was asked to";
    EXPECT_EQ(bus->deliverQueued(), 2);
    ASSERT_EQ(callback.messages.size(), 2u);
    EXPECT_EQ(callback.messages[0].getNoteNumber(), 61);
    EXPECT_EQ(callback.messages[1].getNoteNumber(), 62);
    EXPECT_EQ(callback.threads[0], std::this_thread::get_id());
    EXPECT_EQ(bus->deliverQueued(), 0);

    input->stop();
    bus->deliver("In", juce::MidiMessage::noteOn(1, 63, 1.0f));
    bus->waitUntilDelivered();
    EXPECT_EQ(callback.messages.size(), 2u) << "delivered after stop()";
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
    const auto sysex = frames::statusRequest();
    output->sendMessageNow(toMidi(sysex));

    EXPECT_EQ(bytesOf(bus->sentTo("Out")), std::vector<Bytes>{sysex});
    EXPECT_EQ(bytesOf(received), std::vector<Bytes>{sysex});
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
