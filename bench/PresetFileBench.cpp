// Saving and loading a preset file through the editor, as the SAVE and LOAD buttons do, with the
// file dialogs answered at once, in a temporary folder. A save writes the program as it stands
// (a file of the same name is replaced); a load takes a file until the knobs show it and their
// edits are on the port. The floors are a plain
// JUCE program doing the file work alone: writing 100 bytes the same way (into a hidden file
// beside the target, flushed to the disk, which then takes the target's place) and reading 100
// bytes.
#include "bench/BenchFloors.h"
#include "bench/BenchSupport.h"
#include "core/PresetFile.h"
#include "tests/support/PendingMessages.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr size_t presetBytes = core::presetFileSize;

// The two files a load alternates between, written by the editor's own save.
std::array<juce::File, 2> twoPresetFiles(BenchEditor& bench)
{
    const auto sets = twoKnobSettings();
    std::array<juce::File, 2> files;
    for (size_t which = 0; which < 2; ++which)
    {
        for (const auto& row : core::knobTable)
            bench.editor.programParams[row.param] = sets[which][row.param];
        files[which] = bench.home.folder().getChildFile("Preset " + juce::String(which) + ".pst");
        bench.dialogs->saveAnswers.push_back(files[which]);
        bench.editor.savePresetFile();
    }
    dispatchPendingMessages();
    return files;
}

void plainWrite(benchmark::State& state)
{
    ScopedTemporaryHome home;
    const auto target = home.folder().getChildFile("Plain.pst");
    std::array<uint8_t, presetBytes> bytes{};
    for (auto _ : state)
    {
        bytes[0] ^= 1;
        juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
        {
            juce::FileOutputStream out(temporary.getFile());
            out.write(bytes.data(), bytes.size());
            out.flush();
        }
        temporary.overwriteTargetFileWithTemporary();
    }
    if (target.getSize() != static_cast<juce::int64>(presetBytes))
        state.SkipWithError("the file was not written");
}

void editorSave(benchmark::State& state)
{
    BenchEditor bench;
    const auto target = bench.home.folder().getChildFile("Saved.pst");
    for (auto _ : state)
    {
        bench.dialogs->saveAnswers.push_back(target);
        bench.editor.savePresetFile();
    }
    if (target.getSize() != static_cast<juce::int64>(presetBytes) ||
        bench.editor.presetName != "Saved")
        state.SkipWithError("the preset was not saved");
}

void plainRead(benchmark::State& state)
{
    ScopedTemporaryHome home;
    std::array<juce::File, 2> files;
    for (size_t which = 0; which < 2; ++which)
    {
        files[which] = home.folder().getChildFile("Plain " + juce::String(which) + ".pst");
        const std::array<uint8_t, presetBytes> bytes{static_cast<uint8_t>(which)};
        files[which].replaceWithData(bytes.data(), bytes.size());
    }
    std::array<uint8_t, presetBytes> read{};
    size_t which = 0;
    for (auto _ : state)
    {
        which ^= 1;
        juce::FileInputStream in(files[which]);
        if (in.read(read.data(), static_cast<int>(read.size())) != static_cast<int>(presetBytes))
            state.SkipWithError("the file was not read");
    }
}

// Alternating between the two files, every knob changes with each load and reports its edit
// through the framework's asynchronous notification, a message each; loading the same file
// again changes nothing.
void editorLoad(benchmark::State& state, bool alternate)
{
    BenchEditor bench;
    const auto files = twoPresetFiles(bench);
    const auto messagesBefore = bench.output->messages;
    // The program stands as the second file left it: the first load takes the first file.
    size_t which = 1;
    for (auto _ : state)
    {
        if (alternate)
            which ^= 1;
        bench.dialogs->openAnswers.push_back(files[which]);
        bench.editor.loadPresetFile();
        dispatchPendingMessages();
    }
    // Parameter 11 is none of the USER PANEL's, which MANUAL keeps as they are.
    const auto last = twoKnobSettings()[which][11];
    if (bench.editor.programParams[11] != last ||
        boxText(bench.editor.knobs[11]) != bench.editor.knobValueText(11, last) ||
        (bench.output->messages == messagesBefore) == alternate)
        state.SkipWithError("the preset did not reach the knobs and the port");
}

BENCHMARK(plainWrite)->Name("PresetSave/floor");
BENCHMARK(editorSave)->Name("PresetSave/editor");
BENCHMARK(plainRead)->Name("PresetLoad/floor");
BENCHMARK_CAPTURE(editorLoad, otherPreset, true)->Name("PresetLoad/otherPreset");
BENCHMARK_CAPTURE(editorLoad, samePreset, false)->Name("PresetLoad/samePreset");
} // namespace
