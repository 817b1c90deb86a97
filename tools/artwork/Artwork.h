#pragma once

// The editor's images, each drawn from scratch at its own pixel size.

#include "tools/artwork/ArtKit.h"

#include <functional>
#include <vector>

namespace art
{

// One image to write: its file name without ".png", its size, whether it is fully opaque
// (written without an alpha channel) and how to draw it on a cleared image of that size.
struct ImageRecipe
{
    juce::String name;
    int width = 0;
    int height = 0;
    bool opaque = true;
    std::function<void(juce::Graphics&)> draw;
};

// Every image of the editor, in no particular order.
std::vector<ImageRecipe> allImages(const Typefaces& typefaces);

// Icons and emblems (Icons.cpp). Each draws centred on the given point.
enum class MenuIcon
{
    waveform,
    sliders,
    drum,
    gear
};
void drawMenuIcon(juce::Graphics& g, MenuIcon icon, juce::Point<float> centre, juce::Colour colour,
                  juce::Colour background);
void drawRotorEmblem(juce::Graphics& g, juce::Rectangle<float> area);
void drawLinkedRings(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, bool lit);
void drawBellCurve(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);
void drawHighShelfCurve(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);

} // namespace art
