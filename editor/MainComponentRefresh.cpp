#include "editor/MainComponent.h"

void MainComponent::refreshControls(juce::NotificationType notification)
{
    // Knobs: the value first, then the text, because a changed value makes the framework write
    // its own number into the text box. A knob whose value stays and whose box still shows the
    // editor's text shows this byte already: its text is neither made again nor repainted.
    for (int i = 0; i < core::editableParamCount; ++i)
    {
        if (paramDescriptors[i].displayTable == nullptr)
            continue;

        const int raw = programParams[i];
        knobs[i].setValueAndText(raw, notification,
                                 [this, i, raw] { return knobValueText(i, raw); });
    }
}
