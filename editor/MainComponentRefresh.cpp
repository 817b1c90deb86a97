#include "editor/MainComponent.h"

#include "core/ChoiceLists.h"
#include "core/FirmwareFile.h"

void MainComponent::refreshControls(juce::NotificationType notification)
{
    if (connected)
    {
        // A model id past the list leaves the label as it was.
        const int model = programParams[core::paramModelId];
        if (model <= 3)
            modelLabel.setText(core::modelNames[model], juce::dontSendNotification);
        showFirmwareVersion(firmwareMajor * 100 + firmwareMinor);
    }
    else
    {
        modelLabel.setText("DEMO VERSION", juce::dontSendNotification);
        firmwareLabel.setText("Please connect", juce::dontSendNotification);
    }

    // Knobs: a changed value has the framework write the box once, with this byte's text. A knob
    // whose value stays and whose box still shows the editor's text shows this byte already: its
    // text is neither made again nor repainted.
    for (int i = 0; i < core::editableParamCount; ++i)
    {
        if (paramDescriptors[i].displayTable == nullptr)
            continue;

        const int raw = programParams[i];
        knobs[i].setValueAndText(raw, notification,
                                 [this, i, raw] { return knobValueText(i, raw); });
    }

    // The selected entry takes the current name before the slot is selected: a name that
    // arrives after its program dump lands in the entry of the dump's slot.
    const int selected = presetSelector.getSelectedItemIndex();
    if (selected >= 0)
    {
        core::presetNames.set(selected, presetName);
        presetSelector.clear(juce::dontSendNotification);
        presetSelector.addItemList(core::presetNames, 1);
    }
    presetSelector.setSelectedItemIndex(currentPresetSlot, juce::dontSendNotification);

    // A byte with no item leaves its box with no selection.
    const int hiPassSlope = programParams[core::paramHiPassSlope];
    hiPassSlopeCombo.setSelectedItemIndex(hiPassSlope, juce::dontSendNotification);
    // As the box's own handler does: the frequency knob has nothing to set without a filter.
    knobs[core::paramWooferHiPassFreq].setEnabled(hiPassSlope != 0);
    eqSlopeCombo.setSelectedItemIndex(programParams[core::paramEqSlope],
                                      juce::dontSendNotification);
    routingCombo.setSelectedItemIndex(programParams[core::paramRouting],
                                      juce::dontSendNotification);
    systemCombos[0].setSelectedItemIndex(systemParams[core::sysPedalMode],
                                         juce::dontSendNotification);
    systemCombos[1].setSelectedItemIndex(systemParams[core::sysDoubleCcMode],
                                         juce::dontSendNotification);
    systemCombos[2].setSelectedItemIndex(systemParams[core::sysSingleCcMode],
                                         juce::dontSendNotification);

    showDoubleCcCaptions(systemCombos[1].getSelectedItemIndex());
    showSingleCcCaption(systemCombos[2].getSelectedItemIndex());

    halvornButton.setToggleState(programParams[core::paramHalvorn] != 0,
                                 juce::dontSendNotification);
    centerButton.setToggleState(programParams[core::paramCenter] != 0, juce::dontSendNotification);
    // The slope always notifies: a byte that differs from its button is echoed to the device
    // from inside the refresh. The mode is the device's own: it is only shown, USER PANEL
    // knobs included, and never sent back.
    xoverSlopeButton.setToggleState(programParams[core::paramXoverSlope] != 0,
                                    juce::sendNotification);
    showManualMode(systemParams[core::sysManualMode] != 0);

    doubleCcField1.setValue(systemParams[core::sysDoubleCcNumber1], juce::dontSendNotification);
    doubleCcField2.setValue(systemParams[core::sysDoubleCcNumber2], juce::dontSendNotification);
    singleCcField.setValue(systemParams[core::sysSingleCcNumber], juce::dontSendNotification);

    // The section frames are drawn again around the controls.
    repaint();
}

void MainComponent::showFirmwareVersion(int version)
{
    firmwareLabel.setText("rel. " + core::releaseText(version), juce::dontSendNotification);
}
