#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's rotary knob. (Placeholder: the look-and-feel and the value text come with the
// custom controls.)
class CustomSlider : public juce::Slider
{
public:
    CustomSlider() = default;
    ~CustomSlider() override = default;

    // Shows a text made by the owner in the text box, leaving the value alone.
    void setTextBoxText(const juce::String& text);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomSlider)
};
