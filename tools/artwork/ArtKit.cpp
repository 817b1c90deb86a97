/*
 * Loads the artwork's two typefaces from fixed font file paths and sizes fonts by the height of
 * their capital H. It then draws text centred on its ink, with the left edge snapped to a whole
 * pixel. Typefaces from loadTypefaces() feed fontWithCapHeight(), whose fonts drawCentredText()
 * lays out.
 */
#include "tools/artwork/ArtKit.h"

#include <cmath>
#include <iostream>

namespace art
{
namespace
{
juce::Typeface::Ptr loadFontFile(const char* path, const char* package)
{
    juce::MemoryBlock data;
    // An empty file counts as missing, so createSystemTypefaceFor() is never given zero bytes.
    if (!juce::File(path).loadFileAsData(data) || data.getSize() == 0)
    {
        std::cerr << "missing font " << path << " (Debian package " << package << ")\n";
        return nullptr;
    }
    return juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
}

// How tall a capital H is, as a fraction of the font height, measured once per typeface.
float capHeightRatio(const juce::Typeface::Ptr& typeface)
{
    juce::Font probe(typeface);
    // The glyph is measured at height 1000 so that outline rounding hardly affects the ratio.
    // Passing true to getBoundingBox measures the ink, which gives the capital's real height
    // rather than the font's ascent.
    probe.setHeight(1000.0f);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(probe, "H", 0.0f, 0.0f);
    return glyphs.getBoundingBox(0, -1, true).getHeight() / 1000.0f;
}
} // namespace

bool loadTypefaces(Typefaces& typefaces)
{
    typefaces.sansBold = loadFontFile(
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", "fonts-liberation");
    typefaces.script = loadFontFile("/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf",
                                    "fonts-urw-base35");
    return typefaces.sansBold != nullptr && typefaces.script != nullptr;
}

juce::Font fontWithCapHeight(const juce::Typeface::Ptr& typeface, float capHeight,
                             float extraKerning)
{
    juce::Font font(typeface);
    // For example, if an H is 0.7 of the font height, a cap height of 14 px asks for a 20 px font.
    font.setHeight(capHeight / capHeightRatio(typeface));
    font.setExtraKerningFactor(extraKerning);
    return font;
}

void drawCentredText(juce::Graphics& g, const juce::String& text, const juce::Font& font,
                     float centreX, float baselineY, juce::Colour colour)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, text, 0.0f, baselineY);
    const auto ink = glyphs.getBoundingBox(0, -1, true);
    // Only the left edge is rounded. For example, centreX 50 with ink 13 px wide gives 43.5, which
    // rounds to 44. The glyphs are then shifted by left minus the ink's x, so the ink, not the
    // advance box, starts on that pixel.
    const auto left = std::round(centreX - ink.getWidth() * 0.5f);
    glyphs.moveRangeOfGlyphs(0, -1, left - ink.getX(), 0.0f);
    g.setColour(colour);
    glyphs.draw(g);
}

void setVerticalGradient(juce::Graphics& g, juce::Colour top, float topY, juce::Colour bottom,
                         float bottomY)
{
    // x is 0 at both ends, so the colour changes only with y. The false makes the gradient linear
    // rather than radial.
    g.setGradientFill(juce::ColourGradient(top, 0.0f, topY, bottom, 0.0f, bottomY, false));
}

} // namespace art
