/*
 * Drives the STORE dialog and the preset lock of an editor connected to the simulated device,
 * clicking and typing as a user would and reading the alerts the watcher records. connectTo sets
 * the device's model, slot and name before connecting and keeps alerts open. A test then opens the
 * dialog with openStoreDialog, edits it with typeName and user->pick, and closes it with answer.
 * What reached the device is read with receivedBesidesPolls after device.clearReceived, so only
 * the test's own traffic counts. On model 2 the first two slots are locked: they cannot be chosen,
 * and a dump of one holds the editor on the system page.
 */
#include "core/DeviceProtocol.h"
#include "tests/gui/support/ChildSearch.h"
#include "tests/gui/support/EditorWithDevice.h"
#include "tests/support/CaseNames.h"
#include "tests/support/DeviceFrames.h"

#include <gtest/gtest.h>

namespace
{
// Alert titles that tests count to know when the store dialog or the lock alert has appeared.
const char* const storeTitle = "Select preset name";
const char* const lockedTitle = "Preset LOCKED";

// Searches only the window's direct children; nullptr when no text button has this text, which
// answer() turns into a failure.
juce::TextButton* buttonOf(juce::AlertWindow& window, const juce::String& text)
{
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child))
            if (button->getButtonText() == text)
                return button;
    return nullptr;
}

// The store dialog and the preset lock, next to the simulated device, driven from the screen.
class PresetSlotsTest : public EditorWithDevice
{
protected:
    // Connects to a device of the given model whose active preset is the given slot, and puts
    // the editor in front of the user; alerts stay open until the test answers them.
    void connectTo(uint8_t model, uint8_t slot, const juce::String& name = "Warm Lead")
    {
        device.setModel(model);
        device.setCurrentSlot(slot);
        device.setPresetName(name);
        alerts.answerAfterMs = -1;
        connectToDevice();
        showToUser();
    }

    // Clicks STORE and waits for the dialog.
    CustomAlertWindow* openStoreDialog()
    {
        user->click(editor->storePresetButton);
        // Returns nullptr when no store alert appears in time; every test asserts against that
        // before using the dialog.
        if (!pumpUntil([&] { return alerts.count(storeTitle) == 1; }))
            return nullptr;
        return editor->currentAlert.getComponent();
    }

    void answer(juce::AlertWindow& window, const juce::String& button)
    {
        auto* target = buttonOf(window, button);
        ASSERT_NE(target, nullptr) << button;
        user->click(*target);
        handlePostedMessages();
    }

    // Replaces the name in the dialog's text editor by typing, as the user does after a click
    // into it has selected the whole name.
    void typeName(juce::TextEditor& nameEditor, const juce::String& typed)
    {
        user->click(nameEditor);
        ASSERT_TRUE(pumpUntil([&] { return nameEditor.hasKeyboardFocus(false); }));
        // The whole name must be selected, or the typed text would be inserted into it instead of
        // replacing it.
        ASSERT_EQ(nameEditor.getHighlightedText(), nameEditor.getText());
        user->type(typed);
    }

    // What the device received apart from the status polls, once delivered.
    std::vector<Bytes> receivedBesidesPolls()
    {
        // Waits for delivery first, so messages still in transit are not missed.
        bus->waitUntilDelivered();
        std::vector<Bytes> messages;
        for (const auto& m : bytesOf(device.received()))
            if (m != frames::statusRequest())
                messages.push_back(m);
        return messages;
    }

    ModalWatchdog watchdog;
};

TEST_F(PresetSlotsTest, TheDialogOffersTheSelectorsNameAndTheActiveSlot)
{
    connectTo(0, 3);
    ASSERT_EQ(editor->presetSelector.getText(), "Warm Lead");

    auto* dialog = openStoreDialog();
    ASSERT_NE(dialog, nullptr);

    EXPECT_EQ(alerts.seen.back().message, "Please select a name for your Preset");
    auto* nameEditor = dialog->getTextEditor("CustomTextEditor");
    auto* slots = dialog->getComboBoxComponent("ComboBoxSelectPreset");
    ASSERT_NE(nameEditor, nullptr);
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(nameEditor->getText(), "Warm Lead");
    EXPECT_EQ(slots->getNumItems(), 6);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(slots->getItemText(i), juce::String(i + 1));
        EXPECT_EQ(slots->getItemId(i), i + 1);
        // On model 0 no slot is disabled.
        EXPECT_TRUE(slots->isItemEnabled(i + 1)) << i;
    }
    // Item ids are the slot plus one, so active slot 3 is preselected as id 4.
    EXPECT_EQ(slots->getSelectedId(), 4);
    // The name on top, then the question, then the slots.
    const juce::TextEditor* question = nullptr;
    for (auto* child : dialog->getChildren())
        if (auto* text = dynamic_cast<juce::TextEditor*>(child); text != nameEditor && text)
            question = text;
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getText(), "Please select a Preset to overwrite");
    EXPECT_LT(nameEditor->getY(), question->getY());
    EXPECT_LT(question->getY(), slots->getY());
    EXPECT_NE(buttonOf(*dialog, "Confirm"), nullptr);
    EXPECT_NE(buttonOf(*dialog, "Cancel"), nullptr);
}

TEST_F(PresetSlotsTest, ConfirmStoresTheTypedNameIntoTheChosenSlot)
{
    connectTo(0, 3);
    auto* dialog = openStoreDialog();
    ASSERT_NE(dialog, nullptr);
    auto* slots = dialog->getComboBoxComponent("ComboBoxSelectPreset");

    typeName(*dialog->getTextEditor("CustomTextEditor"), "Round Bass");
    // Picks the sixth entry: slot index 5 goes into the frames and shows as "Preset 6".
    ASSERT_TRUE(user->pick(*slots, 5));
    device.clearReceived();
    answer(*dialog, "Confirm");

    // The name frame comes first, then the store command, then the data request.
    EXPECT_EQ(
        receivedBesidesPolls(),
        std::vector<Bytes>({frames::presetName(5, "Round Bass"),
                            frames::command(core::cmdStorePreset, 0, 5), frames::dataRequest()}));
    ASSERT_TRUE(pumpUntil([&] { return alerts.count("Parameters stored!") == 1; }));
    EXPECT_EQ(alerts.seen.back().message, "Parameters stored in Preset 6");
    EXPECT_EQ(alerts.seen.back().buttons, 1);

    // The device's answers to the data request bring the stored preset back.
    EXPECT_EQ(device.slotName(5), "Round Bass");
    EXPECT_TRUE(pumpUntil([&] { return editor->presetSelector.getText() == "Round Bass"; }));
    EXPECT_EQ(editor->currentPresetSlot, 5);
}

TEST_F(PresetSlotsTest, TheNameTakesAtMostThirtyCharacters)
{
    connectTo(0, 0);
    auto* dialog = openStoreDialog();
    ASSERT_NE(dialog, nullptr);

    const juce::String forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    typeName(*dialog->getTextEditor("CustomTextEditor"), forty);
    // The editor takes no characters past 30, so typing 40 leaves the first 30, and that is what
    // the name frame carries.
    EXPECT_EQ(dialog->getTextEditor("CustomTextEditor")->getText(), forty.substring(0, 30));
    device.clearReceived();
    answer(*dialog, "Confirm");

    EXPECT_EQ(receivedBesidesPolls().front(), frames::presetName(0, forty.substring(0, 30)));
}

TEST_F(PresetSlotsTest, CancelSendsNothingAndKeepsTheName)
{
    connectTo(0, 2);
    auto* dialog = openStoreDialog();
    ASSERT_NE(dialog, nullptr);
    typeName(*dialog->getTextEditor("CustomTextEditor"), "Other");
    device.clearReceived();

    answer(*dialog, "Cancel");
    // Gives a late message time to arrive before checking that none did.
    pumpFor(100);

    EXPECT_TRUE(receivedBesidesPolls().empty());
    EXPECT_EQ(editor->presetName, "Warm Lead");
    // Only the store dialog itself was seen: Cancel raises no further alert.
    EXPECT_EQ(alerts.seen.size(), 1u);
}

TEST_F(PresetSlotsTest, ConfirmWithNoSlotChosenStoresNothingAndSaysSo)
{
    // A slot outside the six: the dialog has nothing to choose for it.
    connectTo(0, 7);
    auto* dialog = openStoreDialog();
    ASSERT_NE(dialog, nullptr);
    // Id 0 means no item is selected.
    EXPECT_EQ(dialog->getComboBoxComponent("ComboBoxSelectPreset")->getSelectedId(), 0);
    device.clearReceived();

    answer(*dialog, "Confirm");

    ASSERT_TRUE(pumpUntil([&] { return alerts.count("Preset not stored") == 1; }));
    pumpFor(100);
    EXPECT_TRUE(receivedBesidesPolls().empty());
    EXPECT_EQ(editor->presetName, "Warm Lead");
    EXPECT_EQ(alerts.count("Parameters stored!"), 0);
}

TEST_F(PresetSlotsTest, OnModel2TheLockedPresetsCannotBeChosen)
{
    connectTo(2, 4);
    auto* dialog = openStoreDialog();
    ASSERT_NE(dialog, nullptr);
    auto* slots = dialog->getComboBoxComponent("ComboBoxSelectPreset");

    // Active slot 4 shows as id 5; ids 1 and 2, which are slots 0 and 1, are disabled on model 2.
    EXPECT_EQ(slots->getSelectedId(), 5);
    for (int id = 1; id <= 6; ++id)
        EXPECT_EQ(slots->isItemEnabled(id), id > 2) << id;
    // The arrow keys step over them: from "4", up reaches "3" and then nothing above it.
    ASSERT_TRUE(user->pick(*slots, 3));
    ASSERT_TRUE(pumpUntil([&] { return slots->hasKeyboardFocus(false); }));
    // The first press reaches id 3; the second finds only disabled items above it and keeps id 3.
    user->pressKey(juce::KeyPress::upKey);
    user->pressKey(juce::KeyPress::upKey);
    EXPECT_EQ(slots->getSelectedId(), 3);
}

TEST_F(PresetSlotsTest, WithoutADeviceStoreDoesNothing)
{
    // Set before startEditor, as connectTo does, so any alert the editor raised would stay open
    // and be seen.
    alerts.answerAfterMs = -1;
    startEditor();
    showToUser();

    user->click(editor->storePresetButton);
    pumpFor(200);

    EXPECT_TRUE(alerts.seen.empty());
    EXPECT_EQ(editor->currentAlert.getComponent(), nullptr);
}

TEST_F(PresetSlotsTest, ALockedPresetHoldsTheEditorOnTheSystemPageUntilAnotherSlot)
{
    // Slot 1 is one of the two locked slots on model 2, so connecting raises the lock alert.
    connectTo(2, 1);
    ASSERT_TRUE(pumpUntil([&] { return alerts.count(lockedTitle) == 1; }));

    EXPECT_EQ(alerts.seen.back().message,
              "The selected preset is not editable, please use another preset for user editing");
    EXPECT_EQ(editor->currentPage, systemPage);
    EXPECT_TRUE(editor->pages[systemPage].isVisible());
    EXPECT_TRUE(editor->menuButtons[systemPage].getToggleState());
    // The other page buttons and the three preset buttons are disabled, while firmware, connect
    // and the system page stay usable.
    juce::Button* locked[] = {&editor->menuButtons[mainPage],   &editor->menuButtons[eqPage],
                              &editor->menuButtons[rotaryPage], &editor->storePresetButton,
                              &editor->loadPresetButton,        &editor->savePresetButton};
    for (auto* button : locked)
        EXPECT_FALSE(button->isEnabled()) << button->getName();
    EXPECT_TRUE(editor->firmwareButton.isEnabled());
    EXPECT_TRUE(editor->connectButton.isEnabled());
    EXPECT_TRUE(editor->menuButtons[systemPage].isEnabled());

    // The alert is closed by the program once the device turns to another slot.
    device.setCurrentSlot(2);
    // The editor learns of the new slot from this dump reply.
    device.send(device.programDumpReply());

    EXPECT_TRUE(pumpUntil([&] { return editor->currentAlert.getComponent() == nullptr; }));
    EXPECT_TRUE(pumpUntil([&] { return alertWindowsOnDesktop() == 0; }));
    for (auto* button : locked)
        EXPECT_TRUE(button->isEnabled()) << button->getName();
    user->click(editor->menuButtons[mainPage]);
    EXPECT_EQ(editor->currentPage, mainPage);
}

struct SlotChangeCase : NamedCase<>
{
    uint8_t model;
    uint8_t from;
    uint8_t to;
    // Whether an alert open before the slot change is closed by it.
    bool openAlertCloses;
};

class PresetSlotChanges : public PresetSlotsTest,
                          public ::testing::WithParamInterface<SlotChangeCase>
{
};

TEST_P(PresetSlotChanges, LeavingOneOfTheFirstTwoSlotsClosesTheOpenAlert)
{
    const auto& c = GetParam();
    connectTo(c.model, c.from);
    handlePostedMessages();
    // An ordinary alert, not the lock, so the cases show that leaving slot 0 or 1 closes whatever
    // alert is open.
    editor->showAlert("Parameters stored!", "Parameters stored in Preset 1", "Ok", 0, {}, {},
                      MainComponent::ignoreAlertResult);
    ASSERT_TRUE(pumpUntil([&] { return alerts.count("Parameters stored!") == 1; }));
    const auto seenBefore = alerts.seen.size();

    device.setCurrentSlot(c.to);
    device.send(device.programDumpReply());
    ASSERT_TRUE(pumpUntil([&] { return editor->currentPresetSlot == c.to; }));
    handlePostedMessages();

    EXPECT_EQ(editor->currentAlert.getComponent() == nullptr, c.openAlertCloses);
    // No new alert appears, since none of the target slots is locked.
    EXPECT_EQ(alerts.seen.size(), seenBefore);
    EXPECT_TRUE(editor->storePresetButton.isEnabled());
}

// Leaving slot 0 or 1 closes the alert on models 0 and 1 as well; moving between the other slots
// leaves it open.
INSTANTIATE_TEST_SUITE_P(Dumps, PresetSlotChanges,
                         ::testing::Values(SlotChangeCase{"Model0From0To3", 0, 0, 3, true},
                                           SlotChangeCase{"Model0From3To4", 0, 3, 4, false},
                                           SlotChangeCase{"Model2From4To5", 2, 4, 5, false},
                                           SlotChangeCase{"Model1From1To2", 1, 1, 2, true}),
                         CaseName());

TEST_F(PresetSlotsTest, EveryDumpOfALockedSlotShowsTheLockAgain)
{
    // Slot 0 is locked on model 2.
    connectTo(2, 0);
    ASSERT_TRUE(pumpUntil([&] { return alerts.count(lockedTitle) == 1; }));

    device.send(device.programDumpReply());

    // A second lock alert for the same slot, while STORE stays disabled.
    EXPECT_TRUE(pumpUntil([&] { return alerts.count(lockedTitle) == 2; }));
    EXPECT_FALSE(editor->storePresetButton.isEnabled());
}
} // namespace
