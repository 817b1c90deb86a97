/*
 * Connects the editor's MIDI port interfaces to the operating system. PortListing takes each port
 * list from a MidiPortSystem once and keeps it, so that what a search found is what gets opened.
 * SystemMidiPorts lists ports through its SequencerPorts member but opens them by identifier
 * through juce::MidiInput and juce::MidiOutput. Each device it opens is wrapped, so the caller
 * owns it only through MidiInputPort or MidiOutputPort.
 */
#include "core/MidiPorts.h"

#include "core/SequencerPorts.h"

namespace core
{
// Holds a reference only, so the system must outlive the listing.
PortListing::PortListing(MidiPortSystem& ports) : system(ports) {}

const juce::Array<juce::MidiDeviceInfo>& PortListing::inputs()
{
    // Once engaged, the optional stops later calls from listing again, even when it holds an empty
    // array; only a new PortListing sees ports that appeared since.
    if (!inputList)
        inputList = system.listInputs();
    return *inputList;
}

const juce::Array<juce::MidiDeviceInfo>& PortListing::outputs()
{
    if (!outputList)
        outputList = system.listOutputs();
    return *outputList;
}

namespace
{
// Keeps the list's order and any repeated names, so the name at each position matches the device
// at the same position in inputs() or outputs().
juce::StringArray namesOf(const juce::Array<juce::MidiDeviceInfo>& devices)
{
    juce::StringArray names;
    for (const auto& device : devices)
        names.add(device.name);
    return names;
}
} // namespace

juce::StringArray PortListing::inputNames()
{
    return namesOf(inputs());
}

juce::StringArray PortListing::outputNames()
{
    return namesOf(outputs());
}

namespace
{
class SystemMidiInput final : public MidiInputPort
{
public:
    explicit SystemMidiInput(std::unique_ptr<juce::MidiInput> in) : input(std::move(in)) {}

    // Forwards to the wrapped device, which this wrapper owns, so destroying the port releases the
    // device.
    void start() override { input->start(); }
    void stop() override { input->stop(); }

private:
    std::unique_ptr<juce::MidiInput> input;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SystemMidiInput)
};

class SystemMidiOutput final : public MidiOutputPort
{
public:
    explicit SystemMidiOutput(std::unique_ptr<juce::MidiOutput> out) : output(std::move(out)) {}

    void sendMessageNow(const juce::MidiMessage& message) override
    {
        output->sendMessageNow(message);
    }

    void stopBackgroundThread() override { output->stopBackgroundThread(); }

private:
    std::unique_ptr<juce::MidiOutput> output;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SystemMidiOutput)
};

class SystemMidiPorts final : public MidiPortSystem
{
public:
    SystemMidiPorts() = default;

    // Listing goes through the sequencer member, which lives as long as this object.
    juce::Array<juce::MidiDeviceInfo> listInputs() override { return sequencer.listInputs(); }
    juce::Array<juce::MidiDeviceInfo> listOutputs() override { return sequencer.listOutputs(); }

    // The framework opens nothing for an empty identifier, without asking the system.
    std::unique_ptr<MidiInputPort> openInput(const juce::String& identifier,
                                             juce::MidiInputCallback& callback) override
    {
        if (auto input = juce::MidiInput::openDevice(identifier, &callback))
            return std::make_unique<SystemMidiInput>(std::move(input));
        return nullptr;
    }

    std::unique_ptr<MidiOutputPort> openOutput(const juce::String& identifier) override
    {
        if (auto output = juce::MidiOutput::openDevice(identifier))
            return std::make_unique<SystemMidiOutput>(std::move(output));
        return nullptr;
    }

private:
    SequencerPorts sequencer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SystemMidiPorts)
};
} // namespace

std::unique_ptr<MidiPortSystem> createSystemMidiPorts()
{
    return std::make_unique<SystemMidiPorts>();
}
} // namespace core
