// The knob step of the control refresh: the editor's 74 knobs against 74 plain juce::Sliders set
// the same way, once with every value changing and once with nothing changing.
#include "bench/BenchFloors.h"
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
// Registered by a static initialiser before main runs. Only Refresh has a goal, so the
// RefreshUnchanged row prints "-".
const bool refreshGoal = benchGoal("Refresh", 1.3);

void plainSliders(benchmark::State& state, bool change)
{
    PlainSliders floor;
    const auto sets = twoKnobSettings();
    size_t which = 0;
    for (auto _ : state)
    {
        // Without change, which stays 0 and every pass sets the same values, so the sliders never
        // receive a new value.
        if (change)
            which ^= 1;
        for (size_t i = 0; i < core::knobTable.size(); ++i)
            floor.sliders[i].setValue(sets[which][core::knobTable[i].param],
                                      juce::dontSendNotification);
    }
}

void editorRefresh(benchmark::State& state, bool change)
{
    BenchEditor bench;
    auto& editor = bench.editor;
    const auto sets = twoKnobSettings();
    size_t which = 0;
    for (auto _ : state)
    {
        if (change)
            which ^= 1;
        for (const auto& row : core::knobTable)
            editor.programParams[row.param] = sets[which][row.param];
        // Given dontSendNotification, like the floor's setValue calls, so both sides do the same
        // kind of update.
        editor.refreshControls(juce::dontSendNotification);
    }
    // which holds the set the last pass wrote: with change and an odd iteration count it is 1,
    // otherwise 0.
    const juce::String expected = editor.knobValueText(5, sets[which][5]);
    if (boxText(editor.knobs[5]) != expected)
        state.SkipWithError("knob 5 does not show its byte");
}

// The Name calls replace the captured names. Each figure's group, Refresh or RefreshUnchanged,
// pairs it with the floor of the same case.
BENCHMARK_CAPTURE(plainSliders, everyKnobChanges, true)->Name("Refresh/floor");
BENCHMARK_CAPTURE(editorRefresh, everyKnobChanges, true)->Name("Refresh/everyKnobChanges");
BENCHMARK_CAPTURE(plainSliders, nothingChanges, false)->Name("RefreshUnchanged/floor");
BENCHMARK_CAPTURE(editorRefresh, nothingChanges, false)->Name("RefreshUnchanged/nothingChanges");
} // namespace
