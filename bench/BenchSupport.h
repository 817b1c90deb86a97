#pragma once

#include "core/KnobTable.h"
#include "editor/MainComponent.h"
#include "tests/gui/support/ChildSearch.h"
#include "tests/gui/support/ScriptedFileDialogs.h"
#include "tests/support/TestHelpers.h"

#include <array>
#include <memory>
#include <vector>

// A MIDI output that does what a driver's send does with a message: copies its bytes out. The
// editor and the floors send through the same kind, so the port costs both the same.
class CopyingOutput final : public core::MidiOutputPort
{
public:
    void sendMessageNow(const juce::MidiMessage& message) override
    {
        const auto size = static_cast<size_t>(message.getRawDataSize());
        if (size <= lastBytes.size())
            std::memcpy(lastBytes.data(), message.getRawData(), size);
        lastSize = size;
        ++messages;
    }
    void stopBackgroundThread() override {}

    std::array<uint8_t, 256> lastBytes{};
    size_t lastSize = 0;
    long long messages = 0;
};

// One device output and no input: the editor's port system in a benchmark.
class BenchPorts final : public core::MidiPortSystem
{
public:
    explicit BenchPorts(CopyingOutput*& opened) : lastOpened(opened) {}

    juce::Array<juce::MidiDeviceInfo> listInputs() override { return {}; }
    juce::Array<juce::MidiDeviceInfo> listOutputs() override
    {
        return {juce::MidiDeviceInfo("Quorvane Tornelle 2 MIDI 1", outputIdentifier)};
    }
    std::unique_ptr<core::MidiInputPort> openInput(const juce::String&,
                                                   juce::MidiInputCallback&) override
    {
        return nullptr;
    }
    std::unique_ptr<core::MidiOutputPort> openOutput(const juce::String& identifier) override
    {
        if (identifier != outputIdentifier)
            return nullptr;
        auto port = std::make_unique<CopyingOutput>();
        lastOpened = port.get();
        return port;
    }

    static constexpr const char* outputIdentifier = "bench-out";

private:
    CopyingOutput*& lastOpened;
};

// An editor in a temporary home, as the program builds it, with its device output open and its
// input taken to be the device's; nothing on the desktop, no timers running.
struct BenchEditor
{
    BenchEditor()
    {
        editor.midiOutput = editor.midiPorts->openOutput(BenchPorts::outputIdentifier);
        editor.midiInputName = "Quorvane Tornelle 2 MIDI 1";
        for (int id = 0; id <= core::detectTimer; ++id)
            editor.stopTimer(id);
    }

    ScopedTemporaryHome home;
    CopyingOutput* output = nullptr;
    // What the editor's file dialogs answer, queued by the benchmark.
    std::shared_ptr<ScriptedFileDialogs::Script> dialogs =
        std::make_shared<ScriptedFileDialogs::Script>();
    MainComponent editor{std::make_unique<BenchPorts>(output),
                         std::make_unique<ScriptedFileDialogs>(dialogs)};
};

// The floor's knobs: plain juce::Sliders shaped like the editor's (rotary, text box of 80 x 20
// below, the knob table's raw range, decimals, suffix, bounds and visibility at start), on four
// plain pages of a plain window-sized component with the first page showing, as the editor
// holds its knobs.
struct PlainSliders
{
    PlainSliders()
    {
        window.setSize(1024, 715);
        for (auto& page : pages)
        {
            page.setBounds(0, 78, 1024, 637);
            window.addChildComponent(page);
        }
        pages[0].setVisible(true);
        for (size_t i = 0; i < core::knobTable.size(); ++i)
        {
            const auto& row = core::knobTable[i];
            auto& s = sliders[i];
            s.setSliderStyle(juce::Slider::RotaryVerticalDrag);
            s.setTextBoxStyle(juce::Slider::TextBoxBelow, true, 80, 20);
            s.setRange(0.0, row.maxValue, 1.0);
            s.setNumDecimalPlacesToDisplay(row.decimals);
            s.setTextValueSuffix(row.suffix);
            s.setBounds(row.x, row.y, 95, 95);
            s.setVisible(core::knobShown(row.shown, true, true));
            pages[row.page].addChildComponent(s);
        }
    }

    juce::Slider& forParam(int param)
    {
        for (size_t i = 0; i < core::knobTable.size(); ++i)
            if (core::knobTable[i].param == param)
                return sliders[i];
        return sliders[0];
    }

    juce::Component window;
    juce::Component pages[4];
    std::array<juce::Slider, core::knobTable.size()> sliders;
};

// Two values for every knob parameter, a third and two thirds of its range, so that going
// from one set to the other changes every knob.
inline std::array<std::array<uint8_t, core::editableParamCount>, 2> twoKnobSettings()
{
    std::array<std::array<uint8_t, core::editableParamCount>, 2> sets{};
    for (const auto& row : core::knobTable)
    {
        sets[0][row.param] = static_cast<uint8_t>(row.maxValue / 3);
        sets[1][row.param] = static_cast<uint8_t>(row.maxValue * 2 / 3);
    }
    return sets;
}

// The text in a knob's value box.
inline juce::String boxText(const juce::Slider& knob)
{
    auto* box = firstChildOfType<juce::Label>(knob);
    return box != nullptr ? box->getText() : juce::String();
}
