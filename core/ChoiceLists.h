#pragma once

#include <juce_core/juce_core.h>

namespace core
{
// The texts of the choice boxes, the model names and the firmware loader's status names. An
// entry's position is the raw value it stands for; a position outside a list reads as the
// empty text (juce::StringArray's index operator).

// Rewritten while the program runs: the selected slot's entry takes the current preset name.
extern juce::StringArray presetNames;

extern const juce::StringArray eqSlopeChoices;
extern const juce::StringArray hiPassSlopeChoices;
extern const juce::StringArray routingChoices;
extern const juce::StringArray pedalModeChoices;
extern const juce::StringArray ccModeChoices;
extern const juce::StringArray uploadStatusNames;
extern const juce::StringArray modelNames;
} // namespace core
