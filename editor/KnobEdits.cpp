#include "editor/MainComponent.h"

#include "editor/core/DisplayTables.h"

namespace
{
constexpr int radiusParam = 65;
constexpr int micRadiusParam = 66;

// The shown value of a knob's current raw value, as the single-precision table entry it is.
float shownValue(const ParamDescriptor& d, const juce::Slider& knob)
{
    const int last = core::displayTableSize(d.displayTable) - 1;
    return d.displayTable[juce::jlimit(0, juce::jmax(0, last), static_cast<int>(knob.getValue()))];
}
} // namespace

void MainComponent::sliderValueChanged(juce::Slider* slider)
{
    int index = -1;
    for (int i = 0; i < core::editableParamCount && index < 0; ++i)
        if (slider == &knobs[i])
            index = i;
    if (index < 0)
        return;

    validateRadiusPair(index);

    // After a correction by the radius rule the knob holds the corrected value.
    const auto value = static_cast<uint8_t>(static_cast<int>(knobs[index].getValue()));
    programParams[index] = value;
    sendCommand(core::cmdSetProgramParam, static_cast<uint16_t>(index), value);
    knobs[index].setTextBoxText(knobValueText(index, value));
}

// The microphone may not sit outside the horn: the Radius must not exceed the Mic Radius. The
// knob that broke the rule is moved back to a valid value, which arrives here again through
// the knob's own notification while the alert that explains it waits for its answer.
void MainComponent::validateRadiusPair(int paramIndex)
{
    if (paramIndex != radiusParam && paramIndex != micRadiusParam)
        return;

    const auto& radius = paramDescriptors[radiusParam];
    const auto& micRadius = paramDescriptors[micRadiusParam];
    if (core::displayTableSize(radius.displayTable) == 0 ||
        core::displayTableSize(micRadius.displayTable) == 0)
        return;

    const float r = shownValue(radius, knobs[radiusParam]);
    const float m = shownValue(micRadius, knobs[micRadiusParam]);
    if (r <= m)
        return;

    if (paramIndex == radiusParam)
    {
        const int end = juce::jmin(static_cast<int>(radius.maxValue),
                                   core::displayTableSize(radius.displayTable));
        for (int k = 0; k < end; ++k)
        {
            if (radius.displayTable[k] > m)
            {
                knobs[radiusParam].setValue(k - 2, juce::sendNotification);
                break;
            }
        }
        showAlert("Radius value NOT valid!",
                  "Please set a radius value lower than the microphone radius.", "Ok", 0, {}, {},
                  nullptr);
    }
    else
    {
        const int start = juce::jmin(static_cast<int>(micRadius.maxValue),
                                     core::displayTableSize(micRadius.displayTable) - 1);
        for (int n = start; n >= 0; --n)
        {
            if (micRadius.displayTable[n] < r)
            {
                knobs[micRadiusParam].setValue(n + 2, juce::sendNotification);
                break;
            }
        }
        showAlert("Microphone radius value NOT valid!",
                  "Please set a microphone radius value greater than the radius.", "Ok", 0, {}, {},
                  nullptr);
    }
}
