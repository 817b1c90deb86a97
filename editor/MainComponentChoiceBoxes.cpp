/*
 * Creates the drop-down boxes for the preset, program settings and system settings, and turns a
 * user's choice into a stored parameter byte plus a device command. buildComboBoxes places most
 * boxes from knob bounds or system captions, so it relies on those being built first. Every box
 * shares the comboFont member, whose height is set again before each use. comboBoxChanged listens
 * to all boxes and tells them apart by address; the preset selector matches none of its branches.
 */
#include "editor/MainComponent.h"

#include "controls/Palette.h"
#include "core/CaptionTable.h"
#include "core/ChoiceLists.h"

void MainComponent::setupComboBox(CustomComboBox& box, juce::Component& parent,
                                  juce::StringArray items, int x, int y, int w, int h)
{
    // The font goes in before the bounds: the box lays its text out when its size changes.
    comboFont.setHeight(25.0f);
    box.setComboFont(comboFont);
    box.setEditableText(false);
    box.setBounds(x, y, w, h);
    box.addListener(this); // the listener list ignores a second add
    // Clearing first keeps a rebuild from appending a second copy of the items.
    box.clear(juce::dontSendNotification);
    // Item IDs start at 1 because a combo box treats ID 0 as no selection.
    box.addItemList(items, 1);
    box.setJustificationType(juce::Justification::left);
    // Selecting without notification means building a box never sends a command to the device.
    box.setSelectedItemIndex(0, juce::dontSendNotification);
    parent.addAndMakeVisible(box);
}

void MainComponent::buildComboBoxes()
{
    // Bounds are read once and boxes are placed as offsets from them, e.g. the EQ slope box takes
    // its x from knob 56 and its y from knob 25 plus 15.
    const auto k85 = knobs[core::paramWooferHiPassFreq].getBounds();
    const auto k56 = knobs[56].getBounds();
    const auto k25 = knobs[25].getBounds();
    const auto k66 = knobs[66].getBounds();
    const auto k36 = knobs[36].getBounds();
    struct Box
    {
        CustomComboBox& box;
        juce::Component& parent;
        const juce::StringArray& items;
        juce::Rectangle<int> bounds;
    };
    const Box boxes[] = {
        {presetSelector, *this, core::presetNames, {15, 95, 285, 38}},
        {hiPassSlopeCombo,
         pages[mainPage],
         core::hiPassSlopeChoices,
         {k85.getX() + 85, k85.getY() + 15, 82, 28}},
        {eqSlopeCombo,
         pages[eqPage],
         core::eqSlopeChoices,
         {k56.getX() + 10, k25.getY() + 15, 74, 28}},
        {routingCombo,
         pages[rotaryPage],
         core::routingChoices,
         {k66.getX() + 42, k36.getY() + 40, 102, 28}},
        {systemCombos[0], pages[systemPage], core::pedalModeChoices,
         besideSystemCaption(systemTitles[core::pedalModeCaption])},
        {systemCombos[1], pages[systemPage], core::ccModeChoices,
         besideSystemCaption(systemTitles[core::doubleCcModeCaption])},
        {systemCombos[2], pages[systemPage], core::ccModeChoices,
         besideSystemCaption(systemTitles[core::singleCcModeCaption])},
    };

    for (const auto& b : boxes)
    {
        setupComboBox(b.box, b.parent, b.items, b.bounds.getX(), b.bounds.getY(),
                      b.bounds.getWidth(), b.bounds.getHeight());

        // Only the preset selector stays disabled, with a transparent arrow, and keeps the 25 px
        // font from setupComboBox.
        const bool isPresetSelector = &b.box == &presetSelector;
        // The selector only shows the device's slot and name; the user cannot open it.
        if (isPresetSelector)
            b.box.setEnabled(false);
        // With the wheel off, scrolling over a box never changes a setting or sends a command.
        b.box.setScrollWheelEnabled(false);
        b.box.setColour(juce::ComboBox::textColourId, palette::captionText);
        b.box.setColour(juce::ComboBox::backgroundColourId, palette::choiceBoxBackground);
        b.box.setColour(juce::ComboBox::outlineColourId, palette::fieldOutline);
        b.box.setColour(juce::ComboBox::buttonColourId, palette::fieldOutline);
        b.box.setColour(juce::ComboBox::arrowColourId, isPresetSelector
                                                           ? juce::Colours::transparentBlack
                                                           : palette::choiceBoxArrow);
        // Every other box drops to 23 px for both its text and its popup list.
        if (!isPresetSelector)
        {
            // Taken by the box's text at its next layout, which at start-up comes when the
            // editor is placed in its window.
            comboFont.setHeight(23.0f);
            b.box.setComboFont(comboFont);
            b.box.setPopupFont(comboFont);
        }
    }

    // The hi-pass slope and the routing belong to the model-1 layout, which shows them.
    hiPassSlopeCombo.setVisible(!drumModeLayout);
    routingCombo.setVisible(!drumModeLayout);
}

void MainComponent::comboBoxChanged(juce::ComboBox* comboBox)
{
    // With nothing selected the index is -1, which becomes 65535 in the command and 255 in the
    // stored byte.
    const int index = comboBox->getSelectedItemIndex();
    const auto value = static_cast<uint16_t>(index);

    // The byte is stored before the command is sent, and sendCommand sends nothing without an open
    // output, so the stored value changes even when disconnected.
    const auto setSystem = [&](int param)
    {
        systemParams[param] = static_cast<uint8_t>(index);
        sendCommand(core::cmdSetSystemParam, static_cast<uint16_t>(param), value);
    };
    const auto setProgram = [&](int param)
    {
        programParams[param] = static_cast<uint8_t>(index);
        sendCommand(core::cmdSetProgramParam, static_cast<uint16_t>(param), value);
    };

    if (comboBox == &systemCombos[0])
    {
        setSystem(core::sysPedalMode);
    }
    else if (comboBox == &systemCombos[1])
    {
        setSystem(core::sysDoubleCcMode);
        // The double CC mode also renames the two captions that head its CC number fields.
        showDoubleCcCaptions(index);
    }
    else if (comboBox == &systemCombos[2])
    {
        setSystem(core::sysSingleCcMode);
        showSingleCcCaption(index);
    }
    else if (comboBox == &routingCombo)
    {
        setProgram(core::paramRouting);
    }
    else if (comboBox == &hiPassSlopeCombo)
    {
        // "No Filt" leaves the woofer hi-pass frequency nothing to set.
        knobs[core::paramWooferHiPassFreq].setEnabled(index != 0);
        setProgram(core::paramHiPassSlope);
    }
    else if (comboBox == &eqSlopeCombo)
    {
        setProgram(core::paramEqSlope);
    }
}

void MainComponent::showDoubleCcCaptions(int modeIndex)
{
    // The core table maps the mode index to the pair of caption texts, first then second.
    const auto captions = core::doubleCcCaptions(modeIndex);
    systemTitles[core::doubleCcFirstCaption].setText(captions.first, juce::dontSendNotification);
    systemTitles[core::doubleCcSecondCaption].setText(captions.second, juce::dontSendNotification);
}

void MainComponent::showSingleCcCaption(int modeIndex)
{
    systemTitles[core::singleCcCaption].setText(core::singleCcCaptionText(modeIndex),
                                                juce::dontSendNotification);
}
