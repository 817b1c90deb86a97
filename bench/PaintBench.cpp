// What a repaint of the whole window costs on each page. The section frames are derived from
// the controls at every paint, so the editor's own paint is measured apart from its children.
// The floor is the least any paint of the window does: black, the panel and the logo.

#include "editor/EmbeddedImages.h"
#include "tests/gui/support/EditorOnVirtualPorts.h"

#include <benchmark/benchmark.h>

namespace
{
// One editor for the whole run, built as the program builds it and laid out for model 1, whose
// MAIN page has the most frames.
MainComponent* benchEditor = nullptr;

void floor(benchmark::State& state)
{
    juce::Image image(juce::Image::ARGB, 1024, 715, true);
    const auto panel = embeddedImage("panel_bg");
    const auto logo = embeddedImage("logo");
    for (auto _ : state)
    {
        juce::Graphics g(image);
        g.fillAll(juce::Colours::black);
        g.drawImageAt(panel, 0, 78);
        g.drawImageAt(logo, 0, 0);
    }
}

// The editor's own paint: background, panel, logo and the page's frames.
void editorPaint(benchmark::State& state)
{
    auto& editor = *benchEditor;
    editor.showPage(static_cast<int>(state.range(0)));
    juce::Image image(juce::Image::ARGB, 1024, 715, true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        editor.paint(g);
    }
}

// The whole window as the framework repaints it: the editor, then every control on the page.
void windowPaint(benchmark::State& state)
{
    auto& editor = *benchEditor;
    editor.showPage(static_cast<int>(state.range(0)));
    juce::Image image(juce::Image::ARGB, 1024, 715, true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        editor.paintEntireComponent(g, false);
    }
}
} // namespace

BENCHMARK(floor)->Name("Paint/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(editorPaint)
    ->Name("Paint/editor")
    ->ArgName("page")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(windowPaint)
    ->Name("Paint/window")
    ->ArgName("page")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond);

// The framework set up as for the tests: no application object, but its X error handlers.
static juce::JUCEApplicationBase* noApplication()
{
    return nullptr;
}

int main(int argc, char** argv)
{
    juce::JUCEApplicationBase::createInstance = &noApplication;
    juce::ScopedJuceInitialiser_GUI framework;
    {
        EditorOnVirtualPorts editor;
        editor.startEditor();
        editor.editor->drumModeLayout = false;
        editor.editor->applyModel1Layout();
        benchEditor = editor.editor.get();

        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    return 0;
}
