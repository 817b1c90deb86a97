#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The framework's look as the editor's default, with one addition: a typeface the editor names
// that is not installed is drawn in an installed, metric-compatible stand-in (Arial in Liberation
// Sans on systems without Arial). The framework itself would fall back glyph by glyph and lose
// bold and italic.
class EditorLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    EditorLookAndFeel() = default;
    ~EditorLookAndFeel() override;

    // Makes this the default look of every component, with the given sans-serif typeface.
    void installAsDefault(const juce::String& sansSerifName);

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

private:
    juce::String sansSerifName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditorLookAndFeel)
};

// The installed typeface that stands in for the given one, or the name itself when it is
// installed or nothing better is known.
juce::String installedTypefaceFor(const juce::String& typefaceName);
