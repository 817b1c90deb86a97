/*
 * Sets up the three controller-number fields on the system page and applies edits to them. Each
 * field sits beside its caption, shows its stored system parameter with a " CC" suffix and takes
 * values from 0 to 127. An edit counts only while the system page is shown. A number already held
 * by either of the other two fields is refused with an alert and the field is restored. Otherwise
 * the number is stored and sent to the device.
 */
#include "editor/MainComponent.h"

#include "controls/Palette.h"

void MainComponent::setupCcNumberField(NumericLabel& field, const juce::Label& caption,
                                       int systemParam)
{
    const auto bounds = besideSystemCaption(caption);
    setupCaption(field, pages[systemPage], "0 CC", bounds.getX(), bounds.getY(), bounds.getWidth(),
                 bounds.getHeight(), juce::Font(20.0f, juce::Font::plain));
    field.setColour(juce::Label::outlineColourId, palette::fieldOutline);
    // One click opens the text editor; leaving it keeps what was typed.
    field.setEditable(true, false, false);
    field.setRange(0.0, 127.0, 1.0);
    field.setTextValueSuffix(" CC");
    field.addListener(this); // the listener list ignores a second add
    field.setValue(systemParams[systemParam], juce::dontSendNotification);
    field.updateText();
}

void MainComponent::labelTextChanged(juce::Label* label)
{
    // Edits made while another page is shown are ignored.
    if (currentPage != systemPage)
        return;

    // Each field with the two it must not repeat: a controller number drives one function only.
    struct Field
    {
        NumericLabel* field;
        int systemParam;
        NumericLabel* others[2];
    };
    const Field fields[] = {
        {&doubleCcField1, core::sysDoubleCcNumber1, {&doubleCcField2, &singleCcField}},
        {&doubleCcField2, core::sysDoubleCcNumber2, {&doubleCcField1, &singleCcField}},
        {&singleCcField, core::sysSingleCcNumber, {&doubleCcField1, &doubleCcField2}},
    };

    for (const auto& f : fields)
    {
        if (label != f.field)
            continue;

        const auto number = f.field->getValue();
        // With fields at 20, 21 and 22, typing 21 into the first field matches the second field,
        // so the edit is refused.
        if (number == f.others[0]->getValue() || number == f.others[1]->getValue())
        {
            showAlert("Control Change not valid",
                      "Please select another CC value because the selected is used.", "Ok", 0, {},
                      {}, nullptr);
            // The field returns to the value last accepted or loaded, without notification, so
            // this handler does not run again.
            f.field->setValue(systemParams[f.systemParam], juce::dontSendNotification);
            return;
        }

        const auto value = static_cast<uint8_t>(number);
        systemParams[f.systemParam] = value;
        sendCommand(core::cmdSetSystemParam, static_cast<uint16_t>(f.systemParam), value);
        return;
    }
}
