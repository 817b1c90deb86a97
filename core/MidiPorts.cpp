#include "core/MidiPorts.h"

namespace core
{
namespace
{
class SystemMidiInput final : public MidiInputPort
{
public:
    explicit SystemMidiInput(std::unique_ptr<juce::MidiInput> in) : input(std::move(in)) {}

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

juce::StringArray namesOf(const juce::Array<juce::MidiDeviceInfo>& devices)
{
    juce::StringArray names;
    for (const auto& device : devices)
        names.add(device.name);
    return names;
}

// An index outside the list gives an empty identifier, which opens nothing.
juce::String identifierAt(const juce::Array<juce::MidiDeviceInfo>& devices, int index)
{
    return juce::isPositiveAndBelow(index, devices.size()) ? devices.getReference(index).identifier
                                                           : juce::String();
}

class SystemMidiPorts final : public MidiPortSystem
{
public:
    SystemMidiPorts() = default;

    juce::StringArray getInputNames() override
    {
        return namesOf(juce::MidiInput::getAvailableDevices());
    }

    juce::StringArray getOutputNames() override
    {
        return namesOf(juce::MidiOutput::getAvailableDevices());
    }

    std::unique_ptr<MidiInputPort> openInput(int index, juce::MidiInputCallback& callback) override
    {
        const auto id = identifierAt(juce::MidiInput::getAvailableDevices(), index);
        if (auto input = juce::MidiInput::openDevice(id, &callback))
            return std::make_unique<SystemMidiInput>(std::move(input));
        return nullptr;
    }

    std::unique_ptr<MidiOutputPort> openOutput(int index) override
    {
        const auto id = identifierAt(juce::MidiOutput::getAvailableDevices(), index);
        if (auto output = juce::MidiOutput::openDevice(id))
            return std::make_unique<SystemMidiOutput>(std::move(output));
        return nullptr;
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SystemMidiPorts)
};
} // namespace

std::unique_ptr<MidiPortSystem> createSystemMidiPorts()
{
    return std::make_unique<SystemMidiPorts>();
}
} // namespace core
