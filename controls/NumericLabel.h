#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's numeric field. (Placeholder: comes with the custom controls.)
class NumericLabel : public juce::Label
{
public:
    NumericLabel() = default;
    ~NumericLabel() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NumericLabel)
};
