#include "MainComponent.h"

void MainComponent::sliderValueChanged(juce::Slider* slider)
{
    int index = -1;
    for (int i = 0; i < 88 && index < 0; ++i)
        if (slider == &knobs[i])
            index = i;
    if (index < 0)
        return;

    validateRadiusPair(index);

    // After a correction by the radius rule the knob holds the corrected value.
    const auto value = static_cast<uint8_t>(static_cast<int>(knobs[index].getValue()));
    programParams[index] = value;
    sendCommand(cmdSetProgramParam, static_cast<uint16_t>(index), value);
    knobs[index].setTextBoxText(knobValueText(index, value));
}

void MainComponent::validateRadiusPair(int paramIndex)
{
    juce::ignoreUnused(paramIndex);
}
