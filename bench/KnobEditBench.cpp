// One knob edit, as a drag makes it (a value set with synchronous notification), until its
// 9-byte command is on the port: the editor's knob against a plain juce::Slider whose listener
// sends the same 9 bytes through the same kind of port.
#include "bench/BenchFloors.h"
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
const bool knobEditGoal = benchGoal("KnobEdit", 1.3);

// The knob of parameter 5 (Mid Freq.), moved between two values.
constexpr int param = 5;
constexpr double values[2] = {40.0, 90.0};

struct PlainSender final : juce::Slider::Listener
{
    void sliderValueChanged(juce::Slider* slider) override
    {
        const auto value = static_cast<uint8_t>(slider->getValue());
        const uint8_t frame[9] = {0xF0, 0x7D, 0x1E, 0x08, 0x00, param, 0x00, value, 0xF7};
        port.sendMessageNow(juce::MidiMessage(frame, 9));
    }

    CopyingOutput port;
};

void plainSlider(benchmark::State& state)
{
    PlainSliders floor;
    PlainSender sender;
    auto& slider = floor.forParam(param);
    slider.addListener(&sender);
    size_t which = 0;
    for (auto _ : state)
    {
        which ^= 1;
        slider.setValue(values[which], juce::sendNotificationSync);
    }
    if (sender.port.messages != static_cast<long long>(state.iterations()))
        state.SkipWithError("not every edit was sent");
}

void editorKnob(benchmark::State& state)
{
    BenchEditor bench;
    auto& knob = bench.editor.knobs[param];
    size_t which = 0;
    for (auto _ : state)
    {
        which ^= 1;
        knob.setValue(values[which], juce::sendNotificationSync);
    }
    if (bench.output->messages != static_cast<long long>(state.iterations()) ||
        bench.output->lastSize != 9)
        state.SkipWithError("not every edit was sent");
}

BENCHMARK(plainSlider)->Name("KnobEdit/floor");
BENCHMARK(editorKnob)->Name("KnobEdit/editorKnob");
} // namespace
