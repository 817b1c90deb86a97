#include "editor/MainComponent.h"

#include "core/RadiusRule.h"

void MainComponent::sliderValueChanged(juce::Slider* slider)
{
    int index = -1;
    for (int i = 0; i < core::editableParamCount && index < 0; ++i)
        if (slider == &knobs[i])
            index = i;
    if (index < 0)
        return;

    validateRadiusPair(index);

    // After a correction by the radius rule the knob holds the corrected value. Its box shows
    // the value's text already: the framework wrote it with the value (buildKnobs).
    const auto value = static_cast<uint8_t>(static_cast<int>(knobs[index].getValue()));
    programParams[index] = value;
    sendCommand(core::cmdSetProgramParam, static_cast<uint16_t>(index), value);
}

// The knob that broke the rule is moved back to a valid value, which arrives here again through
// the knob's own notification while the alert that explains it waits for its answer.
void MainComponent::validateRadiusPair(int paramIndex)
{
    // Every other knob's edit passes here too: it reads no knob.
    if (paramIndex != core::radiusParam && paramIndex != core::micRadiusParam)
        return;

    const auto knobOf = [this](int param)
    {
        const auto& d = paramDescriptors[param];
        return core::RadiusKnob{d.displayTable, static_cast<int>(d.maxValue),
                                static_cast<int>(knobs[param].getValue())};
    };
    const auto ruling =
        core::checkRadiusPair(paramIndex, knobOf(core::radiusParam), knobOf(core::micRadiusParam));
    if (ruling.verdict == core::RadiusVerdict::valid)
        return;

    if (ruling.correctedRaw)
        knobs[paramIndex].setValue(*ruling.correctedRaw, juce::sendNotification);

    if (ruling.verdict == core::RadiusVerdict::radiusAboveMicRadius)
        showAlert("Radius value NOT valid!",
                  "Please set a radius value lower than the microphone radius.", "Ok", 0, {}, {},
                  nullptr);
    else
        showAlert("Microphone radius value NOT valid!",
                  "Please set a microphone radius value greater than the radius.", "Ok", 0, {}, {},
                  nullptr);
}
