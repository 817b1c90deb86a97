#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's texts are set in Arial. Where Arial is not installed (as on most Linux systems)
// it is drawn with Liberation Sans, which has the same metrics; the framework itself would fall
// back glyph by glyph and lose the bold style.
juce::String installedTypefaceName(const juce::String& typefaceName);

// The framework resolves every font through its default look-and-feel, whatever the look-and-
// feel of the component that draws it, so the program makes this one the default and the
// substitution lives here alone.
class TypefaceLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    TypefaceLookAndFeel() = default;

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TypefaceLookAndFeel)
};
