#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>
#include <optional>

namespace core
{
// The editor reaches MIDI ports only through these interfaces, so that the same code runs
// against the operating system's ports and against virtual ports that tests create.

// An opened input. Messages reach the callback given when it was opened, on a thread of the
// port's own (never the message thread), between start() and stop().
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

// An opened output.
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;
    virtual void sendMessageNow(const juce::MidiMessage& message) = 0;
    // Stops the port's background sending thread, waiting at most 5000 ms for it.
    virtual void stopBackgroundThread() = 0;
};

// The ports present and the way to open them. A listing gives each port's name and the
// identifier that opens it, in the framework's order; listing may be costly, so callers list
// once and open what they found by its identifier.
class MidiPortSystem
{
public:
    virtual ~MidiPortSystem() = default;
    virtual juce::Array<juce::MidiDeviceInfo> listInputs() = 0;
    virtual juce::Array<juce::MidiDeviceInfo> listOutputs() = 0;
    // Null when no port has the identifier (an empty one included) or it cannot be opened.
    virtual std::unique_ptr<MidiInputPort> openInput(const juce::String& identifier,
                                                     juce::MidiInputCallback& callback) = 0;
    virtual std::unique_ptr<MidiOutputPort> openOutput(const juce::String& identifier) = 0;
};

// One look at the ports: each list is taken from the system the first time it is asked for and
// kept, so that what a search found is exactly what gets opened.
class PortListing final
{
public:
    explicit PortListing(MidiPortSystem& ports);

    const juce::Array<juce::MidiDeviceInfo>& inputs();
    const juce::Array<juce::MidiDeviceInfo>& outputs();
    juce::StringArray inputNames();
    juce::StringArray outputNames();

private:
    MidiPortSystem& system;
    std::optional<juce::Array<juce::MidiDeviceInfo>> inputList;
    std::optional<juce::Array<juce::MidiDeviceInfo>> outputList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PortListing)
};

// The operating system's ports: listed through one sequencer client held for the system's
// life (see SequencerPorts.h), opened through juce::MidiInput and juce::MidiOutput.
std::unique_ptr<MidiPortSystem> createSystemMidiPorts();
} // namespace core
