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
    // The sequencer device libasound opens for the "default" sequencer; tests name another.
    explicit SequencerPorts(const char* sequencerDevice = "/dev/snd/seq");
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

} // namespace core
