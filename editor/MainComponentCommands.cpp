/*
 * Forwards to the core protocol helpers and sends device commands over the MIDI output, returning
 * quietly whenever no output is open. sendCommand, and sendDataRequest through it, fill the
 * commandTemplate member in place before each send, while the status poll and the preset name
 * message build frames of their own.
 */
#include "editor/MainComponent.h"

#include "core/DumpOrder.h"

void MainComponent::applyDumpOrder()
{
    core::applyDumpOrder(programParams, dumpBytes);
}

void MainComponent::pack7BitGroup(uint8_t* out, const uint8_t* in, int count)
{
    core::pack7BitGroup(out, in, count);
}

void MainComponent::unpack7BitGroup(uint8_t* out, const uint8_t* in, int count)
{
    core::unpack7BitGroup(out, in, count);
}

void MainComponent::sendCommand(uint8_t command, uint16_t index, uint16_t value)
{
    if (midiOutput == nullptr)
        return;

    // The template is overwritten on each call, so it holds only the most recent command.
    core::fillDeviceCommand(commandTemplate, command, index, value);
    midiOutput->sendMessageNow(juce::MidiMessage(commandTemplate, core::deviceCommandSize));
}

void MainComponent::sendStatusRequest()
{
    if (midiOutput == nullptr)
        return;

    // A frame of its own: the poll leaves the shared template alone.
    const auto frame = core::makeDeviceCommand(core::cmdStatusRequest, 0, 1);
    midiOutput->sendMessageNow(juce::MidiMessage(frame.data(), static_cast<int>(frame.size())));
}

void MainComponent::sendDataRequest()
{
    sendCommand(core::cmdRequestData, 0, 0);
}

void MainComponent::sendPresetName(uint8_t slot)
{
    if (midiOutput == nullptr)
        return;

    // The name comes from the presetName member, which must already hold the name to send for this
    // slot.
    const auto message = core::makePresetNameMessage(slot, presetName);
    midiOutput->sendMessageNow(juce::MidiMessage(message.data(), static_cast<int>(message.size())));
}
