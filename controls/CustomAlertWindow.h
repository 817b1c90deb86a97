#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's alert window. (Placeholder: comes with the custom controls.)
class CustomAlertWindow : public juce::AlertWindow
{
public:
    CustomAlertWindow(const juce::String& title, const juce::String& message)
        : juce::AlertWindow(title, message, juce::MessageBoxIconType::NoIcon)
    {
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomAlertWindow)
};
