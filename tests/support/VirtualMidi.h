#pragma once

#include "core/MidiPorts.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Virtual MIDI ports shared by the editor under test and whatever plays the device. The far
// side adds named ports, delivers messages to the editor through an input, and sees every
// message the editor sends to an output. Ports can vanish and refuse to open, as real ones do.
class VirtualMidiBus final : public std::enable_shared_from_this<VirtualMidiBus>
{
public:
    enum class Delivery
    {
        // On a thread of the bus, never the caller's, as the operating system's MIDI input
        // does: for tests of what runs on the input thread.
        onItsOwnThread,
        // Only when the test calls deliverQueued(), on the test's own thread.
        onDemand
    };

    explicit VirtualMidiBus(Delivery delivery = Delivery::onItsOwnThread);
    ~VirtualMidiBus();

    // Ports are listed in the order they were added; removing one moves the later ones up. Each
    // port added gets an identifier of its own, which opens it until it is removed.
    void addInput(const juce::String& name);
    void addOutput(const juce::String& name);
    void removeInput(const juce::String& name);
    void removeOutput(const juce::String& name);
    void setInputOpenable(const juce::String& name, bool canOpen);
    void setOutputOpenable(const juce::String& name, bool canOpen);

    juce::StringArray inputNames() const;
    juce::StringArray outputNames() const;

    // Queues a message for the editor's callback on the named input. It is delivered if the
    // input is open and started by the time its turn comes, and dropped otherwise.
    void deliver(const juce::String& inputName, const juce::MidiMessage& message);
    // Delivery on demand: hands every queued message over now, on the calling thread, those
    // queued meanwhile included; returns how many reached a callback.
    int deliverQueued();
    // Returns once every message queued so far has been delivered or dropped: by the bus
    // thread, or on demand by this call.
    void waitUntilDelivered();

    // Called for each message the editor sends to the named output, on the sending thread.
    using Receiver = std::function<void(const juce::MidiMessage&)>;
    void setReceiver(const juce::String& outputName, Receiver receiver);
    // Every message sent to the named output since it was added (or cleared).
    std::vector<juce::MidiMessage> sentTo(const juce::String& outputName) const;
    void clearSent(const juce::String& outputName);

    bool isInputOpen(const juce::String& name) const;
    bool isInputStarted(const juce::String& name) const;
    bool isOutputOpen(const juce::String& name) const;
    int timesInputOpened(const juce::String& name) const;
    int timesOutputOpened(const juce::String& name) const;
    // How often the editor's side has listed the inputs or the outputs.
    int timesInputsListed() const;
    int timesOutputsListed() const;

    // The editor's side: a MidiPortSystem on this bus.
    std::unique_ptr<core::MidiPortSystem> createPortSystem();

private:
    struct InputPort;
    struct OutputPort;
    class Input;
    class Output;
    class Ports;

    juce::String newIdentifier();
    InputPort* findInput(const juce::String& name) const;
    OutputPort* findOutput(const juce::String& name) const;
    void deliveryLoop();
    // Hands one message to its input's callback if the input is open and started.
    bool handOver(const std::shared_ptr<InputPort>& port, const juce::MidiMessage& message);

    mutable std::mutex mutex;
    // Held while a message is handed to a callback, so that stopping an input waits for a
    // delivery in progress and no callback runs once stop() has returned.
    std::mutex deliveryMutex;
    std::condition_variable queueChanged;
    std::vector<std::shared_ptr<InputPort>> inputs;
    std::vector<std::shared_ptr<OutputPort>> outputs;
    std::deque<std::pair<std::shared_ptr<InputPort>, juce::MidiMessage>> queue;
    int portsAdded = 0;
    int inputListings = 0;
    int outputListings = 0;
    bool delivering = false;
    bool quitting = false;
    const Delivery delivery;
    std::thread deliveryThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VirtualMidiBus)
};
