#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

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

// The list of ports and the way to open them. Indexes are positions in the name lists, which
// follow the framework's order.
class MidiPortSystem
{
public:
    virtual ~MidiPortSystem() = default;
    virtual juce::StringArray getInputNames() = 0;
    virtual juce::StringArray getOutputNames() = 0;
    // Null when the index is outside the list or the port cannot be opened.
    virtual std::unique_ptr<MidiInputPort> openInput(int index,
                                                     juce::MidiInputCallback& callback) = 0;
    virtual std::unique_ptr<MidiOutputPort> openOutput(int index) = 0;
};

// The operating system's ports, through juce::MidiInput and juce::MidiOutput.
std::unique_ptr<MidiPortSystem> createSystemMidiPorts();
} // namespace core
