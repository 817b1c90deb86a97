#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

namespace core
{
// Lists the ALSA sequencer's MIDI ports as juce::MidiInput::getAvailableDevices and
// juce::MidiOutput::getAvailableDevices do (the same ports in the same order, with the same
// names and identifiers, so the framework opens what is listed here), but through one client
// of its own, opened once a sequencer is there and kept. The framework's own listing opens and
// closes a client each time while no port is held, which every MIDI program on the desktop sees
// come and go, and where there is no sequencer libasound reports each failed open on stderr.
class SequencerPorts final
{
public:
    SequencerPorts();
    ~SequencerPorts();

    // Empty while there is no sequencer; one is looked for again at each call, at the cost of
    // one stat of its device.
    juce::Array<juce::MidiDeviceInfo> listInputs();
    juce::Array<juce::MidiDeviceInfo> listOutputs();

private:
    struct Client;
    juce::Array<juce::MidiDeviceInfo> list(bool inputs);

    std::unique_ptr<Client> client;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SequencerPorts)
};

// The identifier the framework gives a sequencer port, and opens it by: "client-port".
juce::String sequencerPortIdentifier(int clientId, int portId);

// Whether the framework lists a port with these ALSA capability bits as an input (others may
// subscribe to read from it) or as an output (others may subscribe to write to it).
bool isListedSequencerPort(unsigned int capability, bool asInput);
} // namespace core
