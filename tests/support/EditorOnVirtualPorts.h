#pragma once

#include "editor/MainComponent.h"
#include "tests/support/ChildSearch.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/TestHelpers.h"
#include "tests/support/VirtualMidi.h"

#include <gtest/gtest.h>

#include <vector>

using Bytes = std::vector<uint8_t>;

// The 9-byte command that sets program parameter index to value.
inline Bytes setParamFrame(int index, int value)
{
    return {0xF0, 0x7D,
            0x1E, 0x08,
            0x00, static_cast<uint8_t>(index),
            0x00, static_cast<uint8_t>(value),
            0xF7};
}

// The text in a knob's value box.
inline juce::String shownText(const juce::Slider& knob)
{
    if (auto* box = firstChildOfType<juce::Label>(knob))
        return box->getText();
    return "(no text box)";
}

// An editor in a temporary home on virtual ports, with one output ("Device Out") that the test
// can open for it and read back what the editor sent.
class EditorOnVirtualPorts
{
public:
    EditorOnVirtualPorts() { bus->addOutput(deviceOut); }

    void openOutput()
    {
        editor.midiOutput = ports->openOutput(0);
        ASSERT_NE(editor.midiOutput, nullptr);
    }

    std::vector<Bytes> sent() const
    {
        std::vector<Bytes> result;
        for (const auto& m : bus->sentTo(deviceOut))
            result.emplace_back(m.getRawData(), m.getRawData() + m.getRawDataSize());
        return result;
    }

    const juce::String deviceOut{"Device Out"};
    ScopedTemporaryHome home;
    std::shared_ptr<VirtualMidiBus> bus = std::make_shared<VirtualMidiBus>();
    std::unique_ptr<core::MidiPortSystem> ports = bus->createPortSystem();
    MainComponent editor{bus->createPortSystem(), std::make_unique<ScriptedFileDialogs>()};
};
