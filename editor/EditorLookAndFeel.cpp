#include "editor/EditorLookAndFeel.h"

EditorLookAndFeel::~EditorLookAndFeel()
{
    // Clears the default only while it still points here, so the framework is not left holding a
    // destroyed look.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == this)
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

void EditorLookAndFeel::installAsDefault(const juce::String& name)
{
    juce::LookAndFeel::setDefaultLookAndFeel(this);
    sansSerifName = name;
    juce::Desktop::getInstance().getDefaultLookAndFeel().setDefaultSansSerifTypefaceName(name);
}

juce::Typeface::Ptr EditorLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    auto requested = font.getTypefaceName();
    if (requested == juce::Font::getDefaultSansSerifFontName() && sansSerifName.isNotEmpty())
        requested = sansSerifName;

    const auto installed = installedTypefaceFor(requested);
    if (installed == font.getTypefaceName())
        return LookAndFeel_V4::getTypefaceForFont(font);

    juce::Font substitute(font);
    substitute.setTypefaceName(installed);
    return juce::Typeface::createSystemTypefaceFor(substitute);
}

juce::String installedTypefaceFor(const juce::String& typefaceName)
{
    static const juce::StringArray installed = juce::Font::findAllTypefaceNames();
    if (installed.contains(typefaceName))
        return typefaceName;

    // Liberation Sans has Arial's metrics, so text keeps the width it was laid out for.
    if (typefaceName == "Arial" && installed.contains("Liberation Sans"))
        return "Liberation Sans";

    return typefaceName;
}
