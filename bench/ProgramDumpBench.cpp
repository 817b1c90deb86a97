// One program dump (reply 09) handed in as the MIDI input thread hands it: until its bytes are
// in the parameter model, and until the knobs show them. The floor is a plain JUCE program
// doing the same: a juce::MidiInputCallback that puts the 98 bytes in place through the dump
// order and posts one message, whose handler sets 74 plain juce::Sliders. The handler is called
// on the benchmark's thread, which is also the message thread; the posted messages are handled
// by one step of the message loop.
#include "bench/BenchFloors.h"
#include "bench/BenchSupport.h"
#include "core/DumpOrder.h"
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

// Hands the two dumps in turn to a reader's input handler; untilKnobs also lets the message
// thread handle what the handler posted, within the timing. Otherwise the posted messages pile
// up and are handled now and then, outside it. Returns which dump went last.
size_t feedDumps(benchmark::State& state, juce::MidiInputCallback& reader, bool untilKnobs)
{
    constexpr int handleEvery = 256;
    const auto dumps = twoDumps();
    size_t which = 0;
    int pending = 0;
    for (auto _ : state)
    {
        which ^= 1;
        reader.handleIncomingMidiMessage(nullptr, dumps[which]);
        if (untilKnobs)
            dispatchPendingMessages();
        else if (++pending == handleEvery)
        {
            state.PauseTiming();
            dispatchPendingMessages();
            pending = 0;
            state.ResumeTiming();
        }
    }
    dispatchPendingMessages();
    return which;
}

void plainDump(benchmark::State& state, bool untilKnobs)
{
    PlainDumpReader floor;
    feedDumps(state, floor, untilKnobs);
}

void editorDump(benchmark::State& state, bool untilKnobs)
{
    BenchEditor bench;
    auto& editor = bench.editor;
    const auto last = twoKnobSettings()[feedDumps(state, editor, untilKnobs)][5];
    if (editor.programParams[5] != last || editor.currentPresetSlot != 2)
        state.SkipWithError("the dump did not reach the model");
    if (boxText(editor.knobs[5]) != editor.knobValueText(5, last))
        state.SkipWithError("the knobs do not show the dump");
}

BENCHMARK_CAPTURE(plainDump, toModel, false)->Name("DumpToModel/floor");
BENCHMARK_CAPTURE(editorDump, toModel, false)->Name("DumpToModel/editor");
BENCHMARK_CAPTURE(plainDump, toKnobs, true)->Name("DumpToKnobs/floor");
BENCHMARK_CAPTURE(editorDump, toKnobs, true)->Name("DumpToKnobs/editor");
} // namespace
