#include "editor/MainComponent.h"

#include "controls/Palette.h"
#include "core/SectionFrames.h"
#include "editor/EmbeddedImages.h"

namespace
{
constexpr float frameOutlineThickness = 2.0f;

juce::ColourGradient violetFill()
{
    return {palette::frameTintTop, 0.0f, 0.0f, palette::frameTintBottom, 0.0f, 715.0f, false};
}

// The EQ bands show their outline only.
juce::ColourGradient transparentFill()
{
    return {juce::Colours::transparentBlack,
            0.0f,
            0.0f,
            juce::Colours::transparentBlack,
            0.0f,
            715.0f,
            false};
}
} // namespace

void MainComponent::paint(juce::Graphics& g)
{
    // Taller than the component, which clips the rest.
    g.setColour(palette::windowBackground);
    g.fillRect(0, 0, 1024, 768);

    g.drawImageAt(embeddedImage("panel_bg"), 0, core::pageTop);
    // 88 high: it reaches 10 px over the top of the panel.
    g.drawImageAt(embeddedImage("logo"), 0, 0);

    // Derived from where the controls stand now, so the frames follow the model layouts.
    const core::PlacesBy places([this](core::ControlRef c) { return placeOf(c); });
    frameGradient = violetFill();
    for (const auto& frame : core::sectionFrames(currentPage, layoutFlags(), places))
    {
        frameGradient = frame.outlineOnly ? transparentFill() : violetFill();
        const auto& b = frame.bounds;
        drawSectionFrame(g, static_cast<float>(b.x), static_cast<float>(b.y),
                         static_cast<float>(b.width), static_cast<float>(b.height),
                         core::frameCornerRadius, frameGradient);
    }
    frameGradient = violetFill();
}

void MainComponent::drawSectionFrame(juce::Graphics& g, float x, float y, float width, float height,
                                     float cornerRadius, juce::ColourGradient gradient)
{
    // A fill that cannot show (the EQ bands') costs as much as one that does: skipped.
    bool fillShows = false;
    for (int i = 0; i < gradient.getNumColours(); ++i)
        fillShows = fillShows || !gradient.getColour(i).isTransparent();
    if (fillShows)
    {
        g.setGradientFill(gradient);
        g.fillRoundedRectangle(x, y, width, height, cornerRadius);
    }
    g.setColour(palette::frameOutline);
    g.drawRoundedRectangle(x, y, width, height, cornerRadius, frameOutlineThickness);
}
