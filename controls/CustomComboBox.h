#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's choice box. (Placeholder: the look-and-feel comes with the custom controls.)
class CustomComboBox : public juce::ComboBox
{
public:
    CustomComboBox() = default;
    ~CustomComboBox() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomComboBox)
};
