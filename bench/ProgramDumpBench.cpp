// One program dump (reply 09) handed in as the MIDI input thread hands it: until its bytes are
// in the parameter model, and until the knobs show them. The floor is a plain JUCE program
// doing the same: a juce::MidiInputCallback that puts the 98 bytes in place through the dump
// order and posts one message, whose handler sets 74 plain juce::Sliders. The handler is called
// on the benchmark's thread, which is also the message thread; the posted messages are handled
// by one step of the message loop.
#include "bench/BenchFloors.h"
#include "bench/BenchSupport.h"
#include "editor/core/DumpOrder.h"
#include "tests/support/PendingMessages.h"

#include <benchmark/benchmark.h>

namespace
{
// Two dumps for slot 2 whose knob bytes all differ from each other.
std::array<juce::MidiMessage, 2> twoDumps()
{
    const auto sets = twoKnobSettings();
    std::array<juce::MidiMessage, 2> dumps;
    for (size_t which = 0; which < 2; ++which)
    {
        std::vector<uint8_t> bytes = {0xF0, 0x7D, 0x1E, 0x09, 0x00, 0x02};
        for (const auto param : core::dumpOrder)
            bytes.push_back(param < core::editableParamCount ? sets[which][param] : 0);
        bytes.push_back(0xF7);
        dumps[which] = juce::MidiMessage(bytes.data(), static_cast<int>(bytes.size()));
    }
    return dumps;
}

// The floor: the same work with nothing but the framework.
class PlainDumpReader final : public juce::MidiInputCallback, public juce::MessageListener
{
public:
    void handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message) override
    {
        const auto* raw = message.getRawData();
        if (message.getRawDataSize() < 105 || raw[0] != 0xF0 || raw[3] != 0x09)
            return;
        slot = raw[5];
        for (size_t j = 0; j < core::dumpOrder.size(); ++j)
            params[core::dumpOrder[j]] = raw[6 + j];
        postMessage(new juce::Message());
    }

    void handleMessage(const juce::Message&) override
    {
        for (size_t i = 0; i < core::knobTable.size(); ++i)
            sliders.sliders[i].setValue(params[core::knobTable[i].param],
                                        juce::dontSendNotification);
    }

    std::atomic<uint8_t> params[core::programParamCount]{};
    std::atomic<uint8_t> slot{0xFF};
    PlainSliders sliders;
};

// Posted messages pile up while only the input side is measured; they are handled now and then,
// outside the timing.
constexpr int handleEvery = 256;

void plainToModel(benchmark::State& state)
{
    PlainDumpReader floor;
    const auto dumps = twoDumps();
    size_t which = 0;
    int pending = 0;
    for (auto _ : state)
    {
        which ^= 1;
        floor.handleIncomingMidiMessage(nullptr, dumps[which]);
        if (++pending == handleEvery)
        {
            state.PauseTiming();
            dispatchPendingMessages();
            pending = 0;
            state.ResumeTiming();
        }
    }
    dispatchPendingMessages();
}

void editorToModel(benchmark::State& state)
{
    BenchEditor bench;
    auto& editor = bench.editor;
    const auto dumps = twoDumps();
    size_t which = 0;
    int pending = 0;
    for (auto _ : state)
    {
        which ^= 1;
        editor.handleIncomingMidiMessage(nullptr, dumps[which]);
        if (++pending == handleEvery)
        {
            state.PauseTiming();
            dispatchPendingMessages();
            pending = 0;
            state.ResumeTiming();
        }
    }
    dispatchPendingMessages();
    if (editor.programParams[5] != twoKnobSettings()[which][5] || editor.currentPresetSlot != 2)
        state.SkipWithError("the dump did not reach the model");
}

void plainToKnobs(benchmark::State& state)
{
    PlainDumpReader floor;
    const auto dumps = twoDumps();
    size_t which = 0;
    for (auto _ : state)
    {
        which ^= 1;
        floor.handleIncomingMidiMessage(nullptr, dumps[which]);
        dispatchPendingMessages();
    }
}

void editorToKnobs(benchmark::State& state)
{
    BenchEditor bench;
    auto& editor = bench.editor;
    const auto dumps = twoDumps();
    size_t which = 0;
    for (auto _ : state)
    {
        which ^= 1;
        editor.handleIncomingMidiMessage(nullptr, dumps[which]);
        dispatchPendingMessages();
    }
    if (boxText(editor.knobs[5]) != editor.knobValueText(5, twoKnobSettings()[which][5]))
        state.SkipWithError("the knobs do not show the dump");
}

BENCHMARK(plainToModel)->Name("DumpToModel/floor");
BENCHMARK(editorToModel)->Name("DumpToModel/editor");
BENCHMARK(plainToKnobs)->Name("DumpToKnobs/floor");
BENCHMARK(editorToKnobs)->Name("DumpToKnobs/editor");
} // namespace
