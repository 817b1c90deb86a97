#include "Typefaces.h"

namespace
{
const char* const arial = "Arial";
const char* const arialStandIn = "Liberation Sans";

bool isInstalled(const juce::String& typefaceName)
{
    static const auto installed = juce::Font::findAllTypefaceNames();
    return installed.contains(typefaceName);
}
} // namespace

juce::String installedTypefaceName(const juce::String& typefaceName)
{
    if (typefaceName == arial && !isInstalled(arial) && isInstalled(arialStandIn))
        return arialStandIn;
    return typefaceName;
}

juce::Typeface::Ptr TypefaceLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    juce::Font mapped(font);
    mapped.setTypefaceName(installedTypefaceName(font.getTypefaceName()));
    auto typeface = juce::LookAndFeel_V4::getTypefaceForFont(mapped);

    // The default sans-serif name goes straight to the system without passing through here;
    // when it names a face that is not installed (the editor sets "Arial") the result has no
    // face, and so no name. It is drawn with the Arial stand-in then.
    if ((typeface == nullptr || typeface->getName().isEmpty()) &&
        font.getTypefaceName() == juce::Font::getDefaultSansSerifFontName())
    {
        mapped.setTypefaceName(installedTypefaceName(arial));
        return juce::Font::getDefaultTypefaceForFont(mapped);
    }
    return typeface;
}
