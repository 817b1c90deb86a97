#pragma once

// Drawing helpers shared by the editor's artwork generator: fonts loaded straight from their
// files (so the result does not depend on how fontconfig is set up), text placed on whole pixels,
// and the colours the artwork is made of.

#include <juce_graphics/juce_graphics.h>

namespace art
{

// The typefaces the artwork uses, read from the font files Debian installs.
struct Typefaces
{
    juce::Typeface::Ptr sansBold; // labels on buttons and menu tabs
    juce::Typeface::Ptr script;   // the program's name in the logo
};

// Loads the typefaces; on a missing font file prints which package provides it and returns false.
bool loadTypefaces(Typefaces& typefaces);

// A font of the typeface whose capital letters are capHeight pixels tall.
juce::Font fontWithCapHeight(const juce::Typeface::Ptr& typeface, float capHeight,
                             float extraKerning = 0.0f);

// Draws one line of text with its baseline on the given row and its ink centred on centreX;
// the ink's left edge is snapped to a whole pixel, so vertical stems stay as sharp as they can.
void drawCentredText(juce::Graphics& g, const juce::String& text, const juce::Font& font,
                     float centreX, float baselineY, juce::Colour colour);

// A vertical gradient fill between two colours over the rows top to bottom.
void setVerticalGradient(juce::Graphics& g, juce::Colour top, float topY, juce::Colour bottom,
                         float bottomY);

// The colours named for the artwork.
namespace colours
{
inline const juce::Colour black{0xff000000};
inline const juce::Colour band{0xff282828};     // header band of the panel, menu hover and on
inline const juce::Colour line{0xff6e6e6e};     // light line of the panel, action button frame
inline const juce::Colour iconGrey{0xff817e7e}; // menu icons and the connect button, off
inline const juce::Colour violet{0xffc86df0};   // active menu icon, logo emblem
inline const juce::Colour white{0xffffffff};
inline const juce::Colour labelWhite{0xfff1f1f1}; // words on the action buttons
inline const juce::Colour connectRed{0xffd2232c};
inline const juce::Colour ledOff{0xff323232};
inline const juce::Colour ledOn{0xffffa800};
inline const juce::Colour caption{0xffd1d1d1}; // filter icons, like the captions beside them
} // namespace colours

} // namespace art
