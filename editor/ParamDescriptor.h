#pragma once

#include <cstdint>

namespace juce
{
class Component;
class Label;
} // namespace juce

// One record per program parameter; a record whose bounds have width 0 (and no display table)
// belongs to a parameter without a knob.
struct ParamDescriptor
{
    char caption[32];
    char suffix[32];
    uint8_t paramIndex;
    int32_t bounds[4];
    float minValue;
    float maxValue;
    float interval;
    float defaultValue;
    int32_t numDecimalPlaces;
    uint8_t colourKind;
    juce::Component* page;
    juce::Label* captionLabel;
    const float* displayTable;
    int32_t sliderStyle;
    int32_t textBoxPosition;
    bool visible;
};
