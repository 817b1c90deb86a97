/*
 * Checks the MIDI port test double, VirtualMidiBus, and the factory for the machine's real ports.
 * Each test makes a bus, takes a port system from it and adds named inputs and outputs on the bus.
 * It then lists, opens, delivers and sends through the port system, and reads the bus's counters
 * and records to check the results. Delivery runs in one of two modes. By default callbacks run on
 * a thread of the bus's own, and waitUntilDelivered lets the test catch up with it. In onDemand
 * mode, deliver only queues and deliverQueued hands the queue over on the caller's thread. The
 * last two tests compare the system factory with the framework's own device lists.
 */
#include "tests/support/VirtualMidi.h"
#include "tests/support/DeviceFrames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Keeps every message it is given and the thread that gave it. Both vectors sit under the mutex
// because default delivery calls in from a thread other than the test's.
struct RecordingCallback final : juce::MidiInputCallback
{
    void handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Both vectors grow together, so index i in each describes the same delivery.
        messages.push_back(message);
        threads.push_back(std::this_thread::get_id());
    }

    std::mutex mutex;
    std::vector<juce::MidiMessage> messages;
    std::vector<std::thread::id> threads;
};

// Keeps list order, so comparing the result with a StringArray also checks the order of the ports.
juce::StringArray namesOf(const juce::Array<juce::MidiDeviceInfo>& ports)
{
    juce::StringArray names;
    for (const auto& port : ports)
        names.add(port.name);
    return names;
}

// Reads element 0 with no check, so at least one input must be listed; each caller adds one first.
juce::String firstInput(core::MidiPortSystem& ports)
{
    return ports.listInputs()[0].identifier;
}

juce::String firstOutput(core::MidiPortSystem& ports)
{
    return ports.listOutputs()[0].identifier;
}

TEST(VirtualMidi, ListsPortsInOrderAndMovesLaterOnesUpWhenOneVanishes)
{
    auto bus = std::make_shared<VirtualMidiBus>();
    auto ports = bus->createPortSystem();
    bus->addInput("A");
    bus->addInput("B");
    bus->addInput("C");
    bus->addOutput("X");

    EXPECT_EQ(namesOf(ports->listInputs()), juce::StringArray({"A", "B", "C"}));
    EXPECT_EQ(namesOf(ports->listOutputs()), juce::StringArray({"X"}));

    // Takes C's identifier while C is third, so the checks after B is removed show C moved to
    // index 1 and kept the same identifier.
    const auto c = ports->listInputs()[2].identifier;
    bus->removeInput("B");
    EXPECT_EQ(namesOf(ports->listInputs()), juce::StringArray({"A", "C"}));
    EXPECT_EQ(ports->listInputs()[1].identifier, c) << "a port keeps its identifier";
    // Inputs were listed four times above: twice by namesOf, once to read C and once after the
    // removal. Each listing counts, including those made only to read one identifier.
    EXPECT_EQ(bus->timesInputsListed(), 4);
    EXPECT_EQ(bus->timesOutputsListed(), 1);
}

TEST(VirtualMidi, DeliversOnItsOwnThreadOnlyWhileTheInputIsStarted)
{
    auto bus = std::make_shared<VirtualMidiBus>();
    auto ports = bus->createPortSystem();
    bus->addInput("In");
    RecordingCallback callback;

    // Opening marks the port open on the bus, but nothing reaches the callback until start().
    auto input = ports->openInput(firstInput(*ports), callback);
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(bus->isInputOpen("In"));

    bus->deliver("In", juce::MidiMessage::noteOn(1, 60, 1.0f));
    // Waits for the delivery thread so the empty check means "dropped" and not "not yet
    // delivered".
    bus->waitUntilDelivered();
    EXPECT_TRUE(callback.messages.empty()) << "delivered before start()";

    input->start();
    bus->deliver("In", juce::MidiMessage::noteOn(1, 61, 1.0f));
    bus->waitUntilDelivered();
    ASSERT_EQ(callback.messages.size(), 1u);
    EXPECT_EQ(callback.messages[0].getNoteNumber(), 61);
    // The callback ran on the bus's delivery thread, not on the test's.
    EXPECT_NE(callback.threads[0], std::this_thread::get_id());

    input->stop();
    bus->deliver("In", juce::MidiMessage::noteOn(1, 62, 1.0f));
    bus->waitUntilDelivered();
    EXPECT_EQ(callback.messages.size(), 1u) << "delivered after stop()";

    // Destroying the opened input is what closes the port on the bus.
    input.reset();
    EXPECT_FALSE(bus->isInputOpen("In"));
}

TEST(VirtualMidi, OnDemandDeliversOnTheCallersThreadOnlyWhenAsked)
{
    // In onDemand mode, deliver only queues, and nothing reaches the callback until deliverQueued.
    // deliverQueued returns how many messages it handed over.
    auto bus = std::make_shared<VirtualMidiBus>(VirtualMidiBus::Delivery::onDemand);
    auto ports = bus->createPortSystem();
    bus->addInput("In");
    RecordingCallback callback;
    auto input = ports->openInput(firstInput(*ports), callback);
    ASSERT_NE(input, nullptr);

    bus->deliver("In", juce::MidiMessage::noteOn(1, 60, 1.0f));
    // A message given before start() is dropped rather than kept for later, so the count is 0.
    EXPECT_EQ(bus->deliverQueued(), 0) << "delivered before start()";

    input->start();
    bus->deliver("In", juce::MidiMessage::noteOn(1, 61, 1.0f));
    bus->deliver("In", juce::MidiMessage::noteOn(1, 62, 1.0f));
    EXPECT_TRUE(callback.messages.empty()) << "delivered before it was asked to";
    // Both queued messages go out in the order given, on this thread.
    EXPECT_EQ(bus->deliverQueued(), 2);
    ASSERT_EQ(callback.messages.size(), 2u);
    EXPECT_EQ(callback.messages[0].getNoteNumber(), 61);
    EXPECT_EQ(callback.messages[1].getNoteNumber(), 62);
    EXPECT_EQ(callback.threads[0], std::this_thread::get_id());
    // The queue was drained, so a second call hands over nothing.
    EXPECT_EQ(bus->deliverQueued(), 0);

    input->stop();
    bus->deliver("In", juce::MidiMessage::noteOn(1, 63, 1.0f));
    bus->waitUntilDelivered();
    EXPECT_EQ(callback.messages.size(), 2u) << "delivered after stop()";
}

TEST(VirtualMidi, RefusesPortsThatWillNotOpenAndIdentifiersOfNoPort)
{
    auto bus = std::make_shared<VirtualMidiBus>();
    auto ports = bus->createPortSystem();
    RecordingCallback callback;
    bus->addInput("In");
    bus->addOutput("Out");
    bus->addInput("Gone");
    // Inputs list in the order added, so index 1 is "Gone". Its identifier is kept past the
    // removal so the test can show that an identifier of no port opens nothing.
    const auto gone = ports->listInputs()[1].identifier;
    bus->removeInput("Gone");
    bus->setInputOpenable("In", false);
    bus->setOutputOpenable("Out", false);

    // "In" is still listed but was made unopenable, so opening it gives nullptr.
    EXPECT_EQ(ports->openInput(firstInput(*ports), callback), nullptr);
    EXPECT_EQ(ports->openOutput(firstOutput(*ports)), nullptr);
    EXPECT_EQ(ports->openInput(gone, callback), nullptr);
    EXPECT_EQ(ports->openInput({}, callback), nullptr);
    EXPECT_EQ(ports->openOutput({}), nullptr);
    // An input's identifier does not open an output, even though a port of that identifier exists.
    EXPECT_EQ(ports->openOutput(firstInput(*ports)), nullptr) << "an input's identifier";

    bus->setOutputOpenable("Out", true);
    auto output = ports->openOutput(firstOutput(*ports));
    EXPECT_NE(output, nullptr);
    // An output that is already open refuses a second open. timesOutputOpened counts only the open
    // that succeeded, so it reads 1.
    EXPECT_EQ(ports->openOutput(firstOutput(*ports)), nullptr)
        << "a port already in use opens once";
    EXPECT_EQ(bus->timesOutputOpened("Out"), 1);
}

TEST(VirtualMidi, RecordsWhatIsSentAndHandsItToTheReceiver)
{
    auto bus = std::make_shared<VirtualMidiBus>();
    auto ports = bus->createPortSystem();
    bus->addOutput("Out");
    std::vector<juce::MidiMessage> received;
    bus->setReceiver("Out", [&](const juce::MidiMessage& m) { received.push_back(m); });

    auto output = ports->openOutput(firstOutput(*ports));
    ASSERT_NE(output, nullptr);
    const auto sysex = frames::statusRequest();
    // toMidi wraps the frame's bytes as one message, and bytesOf turns messages back into byte
    // vectors. Both the bus's record and the receiver's copy must equal the frame.
    output->sendMessageNow(toMidi(sysex));

    EXPECT_EQ(bytesOf(bus->sentTo("Out")), std::vector<Bytes>{sysex});
    EXPECT_EQ(bytesOf(received), std::vector<Bytes>{sysex});
}

TEST(SystemMidiPorts, OpenNothingForAnEmptyIdentifier)
{
    // Uses the machine's real ports; the empty-identifier checks hold whatever devices are
    // present.
    auto ports = core::createSystemMidiPorts();
    RecordingCallback callback;
    EXPECT_EQ(ports->openInput({}, callback), nullptr);
    EXPECT_EQ(ports->openOutput({}), nullptr);
}

// The editor opens what it lists through the framework, so its lists must be the framework's,
// port for port. Where the machine has no sequencer both are empty.
TEST(SystemMidiPorts, ListTheFrameworksPortsWithItsNamesAndIdentifiers)
{
    // Sizes are compared first, then only the indices both lists share, so a size mismatch is
    // reported without reading past the shorter list. The streamed index names the failing port.
    const auto same = [](const juce::Array<juce::MidiDeviceInfo>& ours,
                         const juce::Array<juce::MidiDeviceInfo>& framework)
    {
        EXPECT_EQ(ours.size(), framework.size());
        for (int i = 0; i < juce::jmin(ours.size(), framework.size()); ++i)
        {
            EXPECT_EQ(ours[i].name, framework[i].name) << i;
            EXPECT_EQ(ours[i].identifier, framework[i].identifier) << i;
        }
    };
    auto ports = core::createSystemMidiPorts();
    same(ports->listInputs(), juce::MidiInput::getAvailableDevices());
    same(ports->listOutputs(), juce::MidiOutput::getAvailableDevices());
}
} // namespace
