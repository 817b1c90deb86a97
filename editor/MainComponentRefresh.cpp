#include "editor/MainComponent.h"

void MainComponent::refreshControls(juce::NotificationType notification)
{
    // Knobs: the value first, then the text, because a changed value makes the framework write
    // its own number into the text box.
    for (int i = 0; i < core::editableParamCount; ++i)
    {
        if (paramDescriptors[i].displayTable == nullptr)
            continue;

        const int raw = programParams[i];
        knobs[i].setValue(raw, notification);
        knobs[i].setTextBoxText(knobValueText(i, raw));
    }
}
