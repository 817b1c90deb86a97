#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's colours, each named by what it colours. They live beside the controls so that the
// controls, the editor and the tools that draw them all reach them; the knobs' value arcs take
// their colours from the knob table in core/KnobTable.h.
//
// Like juce::Colours, each source file holds its own copy, made before anything in that file
// uses it.
namespace palette
{
// The window's ground, under the logo and the panel image.
const juce::Colour windowBackground{0xFF000000};

// Captions of knobs, sections and fields, a knob's value text and a choice box's text.
const juce::Colour captionText{0xFFD1D1D1};
// The model's name and the firmware's version in the header.
const juce::Colour modelText{0xFFF0F0F0};
const juce::Colour firmwareText{0xFFA0A0A0};

// Section frames: a violet tint whose alpha falls from the top of the window to its bottom, and a
// light outline.
const juce::Colour frameTintTop{0x30C3A6FF};
const juce::Colour frameTintBottom{0x20C3A6FF};
const juce::Colour frameOutline{0x30F7E4FF};

// Choice boxes and number fields: the box sits in the frames' tint, outlined (and its button
// drawn) in a light grey, its arrow nearly white.
const juce::Colour choiceBoxBackground = frameTintTop;
const juce::Colour fieldOutline{0xFFC8C8C8};
const juce::Colour choiceBoxArrow{0xFFF0F0F0};

// A knob's track arc under its coloured value arc.
const juce::Colour knobTrack{0xFF000000};

// Alerts: black text and outline on a nearly opaque white, and light grey buttons.
const juce::Colour alertBackground{0xF8FFFFFF};
const juce::Colour alertText{0xFF000000};
const juce::Colour alertOutline{0xFF000000};
const juce::Colour alertButton{0xFFE2E2E2};
const juce::Colour alertButtonText{0xFF000000};
} // namespace palette
