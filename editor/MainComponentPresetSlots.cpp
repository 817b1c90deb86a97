/*
 * Stores the current program into one of six device slots and guards slots that are locked.
 * openStoreDialog builds an alert with a name field and a slot box, and keeps it in storeDialog.
 * When the alert closes, storePresetAlertClosed reads both fields. It then sends the name, the
 * store command and a data request, in that order. checkPresetLocked turns the preset-editing
 * buttons on or off for currentPresetSlot according to the model.
 */
#include "editor/MainComponent.h"

#include "core/PresetFile.h"
#include "core/PresetSlots.h"

namespace
{
// These names are used both to add the fields and to find them again, so each pair must match.
const char* const nameEditorName = "CustomTextEditor";
const char* const slotBoxName = "ComboBoxSelectPreset";
} // namespace

void MainComponent::openStoreDialog()
{
    // Without a device there is nowhere to store.
    if (!connected)
        return;

    showAlert("Select preset name", "Please select a name for your Preset", "Confirm", 1, "Cancel",
              {}, storePresetAlertClosed);
    auto* dialog = currentAlert.getComponent();
    // If no alert component exists, no fields are added and storeDialog keeps its previous value.
    if (dialog == nullptr)
        return;
    storeDialog = dialog;

    dialog->addTextEditor(nameEditorName, presetSelector.getText(), {}, false);
    dialog->addTextBlock("Please select a Preset to overwrite");
    // Item ids start at 1, so slot n has id n+1, and id 0 means no selection.
    dialog->addComboBox(slotBoxName, {"1", "2", "3", "4", "5", "6"}, {});

    if (auto* nameEditor = dialog->getTextEditor(nameEditorName))
        nameEditor->setInputRestrictions(core::presetNameLength, {});

    if (auto* slots = dialog->getComboBoxComponent(slotBoxName))
    {
        const int model = programParams[core::paramModelId];
        const int slot = currentPresetSlot;
        // No slot known yet (or a locked one, which the disabled items below cannot offer):
        // nothing is chosen until the user chooses.
        const bool offered = slot < core::presetSlotCount && !core::isLockedPresetSlot(model, slot);
        // For example, an unlocked slot 3 selects id 4, whose item reads "4".
        slots->setSelectedId(offered ? slot + 1 : 0, juce::dontSendNotification);

        for (int locked = 0; locked < core::presetSlotCount; ++locked)
            if (core::isLockedPresetSlot(model, locked))
                slots->setItemEnabled(locked + 1, false);
    }
}

void MainComponent::storePresetAlertClosed(int result, MainComponent* editor)
{
    // The close callback gets 0 for Cancel and 1 for Confirm.
    if (result == 0 || editor == nullptr)
        return;

    auto* dialog = editor->storeDialog.getComponent();
    const auto* slots = dialog != nullptr ? dialog->getComboBoxComponent(slotBoxName) : nullptr;
    // With nothing selected the index is -1. The same value stands in when the dialog or the box
    // is gone, and both lead to the alert below.
    const int slot = slots != nullptr ? slots->getSelectedItemIndex() : -1;
    if (slot < 0 || slot >= core::presetSlotCount)
    {
        editor->showAlert("Preset not stored",
                          "No preset was chosen to overwrite, so nothing was stored.\nPlease "
                          "choose a preset and store again.",
                          "Ok", 0, {}, {}, ignoreAlertResult);
        return;
    }

    const auto* nameEditor = dialog->getTextEditor(nameEditorName);
    // A missing name field stores an empty name.
    editor->presetName = nameEditor != nullptr ? nameEditor->getText() : juce::String();
    editor->sendPresetName(static_cast<uint8_t>(slot));
    editor->sendCommand(core::cmdStorePreset, 0, static_cast<uint16_t>(slot));
    // The device answers the data request with the stored program, name and settings.
    ++editor->storeDataRequestsPending;
    editor->postInternalMessage(InternalMessage::requestDataMessage, 0);

    editor->showAlert("Parameters stored!", "Parameters stored in Preset " + juce::String(slot + 1),
                      "Ok", 0, {}, {}, ignoreAlertResult);
}

void MainComponent::checkPresetLocked()
{
    // These buttons are the ones that edit a preset, so all of them follow the lock state
    // together.
    juce::Button* const presetEditing[] = {&menuButtons[mainPage],   &menuButtons[eqPage],
                                           &menuButtons[rotaryPage], &storePresetButton,
                                           &loadPresetButton,        &savePresetButton};
    const int current = currentPresetSlot;
    const int previous = previousPresetSlot;

    if (core::isLockedPresetSlot(programParams[core::paramModelId], current))
    {
        // The notification lets the system page's own handler run, just as a click would.
        menuButtons[systemPage].setToggleState(true, juce::sendNotification);
        for (auto* button : presetEditing)
            button->setEnabled(false);
        showAlert("Preset LOCKED",
                  "The selected preset is not editable, please use another preset for user "
                  "editing",
                  "Ok", 0, {}, {}, ignoreAlertResult);
    }
    else
    {
        for (auto* button : presetEditing)
            button->setEnabled(true);
        // Leaving one of the first two slots ends what was shown for it, on every model.
        if (previous < core::lockedPresetSlots && currentAlert != nullptr && previous != current)
            closeAlert();
    }

    // Repaints in both branches, since enabled states changed.
    repaint();
}
