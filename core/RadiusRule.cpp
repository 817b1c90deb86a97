#include "core/RadiusRule.h"

#include "core/DisplayTables.h"

#include <juce_core/juce_core.h>

namespace core
{
namespace
{
// The shown value of the knob's raw value, as the single-precision table entry it is.
float shownValue(const RadiusKnob& knob)
{
    const int last = displayTableSize(knob.table) - 1;
    return knob.table[juce::jlimit(0, juce::jmax(0, last), knob.raw)];
}
} // namespace

RadiusRuling checkRadiusPair(int movedParam, const RadiusKnob& radius, const RadiusKnob& micRadius)
{
    RadiusRuling ruling;
    if (movedParam != radiusParam && movedParam != micRadiusParam)
        return ruling;
    if (displayTableSize(radius.table) == 0 || displayTableSize(micRadius.table) == 0)
        return ruling;

    const float r = shownValue(radius);
    const float m = shownValue(micRadius);
    if (r <= m)
        return ruling;

    // The knob limits the value it is given to its range; so does the ruling.
    if (movedParam == radiusParam)
    {
        ruling.verdict = RadiusVerdict::radiusAboveMicRadius;
        const int end = juce::jmin(radius.maxValue, displayTableSize(radius.table));
        for (int k = 0; k < end; ++k)
        {
            if (radius.table[k] > m)
            {
                ruling.correctedRaw = juce::jlimit(0, radius.maxValue, k - 2);
                break;
            }
        }
    }
    else
    {
        ruling.verdict = RadiusVerdict::micRadiusBelowRadius;
        const int start = juce::jmin(micRadius.maxValue, displayTableSize(micRadius.table) - 1);
        for (int n = start; n >= 0; --n)
        {
            if (micRadius.table[n] < r)
            {
                ruling.correctedRaw = juce::jlimit(0, micRadius.maxValue, n + 2);
                break;
            }
        }
    }
    return ruling;
}
} // namespace core
