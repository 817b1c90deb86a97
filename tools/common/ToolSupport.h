#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tools
{
// The framework set up for a command-line tool that draws: its GUI support, with the X error
// handlers a standalone application gets (without them the first harmless X error under Xvfb
// ends the process) but no application object. One lives for the whole run.
class HeadlessFramework final
{
public:
    HeadlessFramework() = default;

private:
    struct NoApplication
    {
        NoApplication();
    };

    NoApplication noApplication; // first: the framework looks for it as it starts
    juce::ScopedJuceInitialiser_GUI framework;

    JUCE_DECLARE_NON_COPYABLE(HeadlessFramework)
};

// Writes the image as a PNG file, replacing what was there; false when it cannot.
bool writePng(const juce::Image& image, const juce::File& file);
} // namespace tools
