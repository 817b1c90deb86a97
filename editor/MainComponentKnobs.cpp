/*
 * Builds the editor's rotary knobs from the static knob table. The first pass fills a descriptor
 * for each parameter the table names: caption, suffix, bounds, range, default, colour, page,
 * display table and visibility. Visibility is judged from the drum-mode and bass-enhancer layout
 * flags as they stand at build time. The second pass configures a slider and an attached caption
 * for every descriptor with a positive width. Every value text goes through knobValueText, which
 * reads the descriptor's display table.
 */
#include "editor/MainComponent.h"

#include "controls/Palette.h"
#include "core/KnobTable.h"

#include <cstring>

namespace
{
void copyText(char (&field)[32], const char* text)
{
    // At most 31 characters are copied and the last byte is always a terminator, so a longer text
    // is cut short.
    std::strncpy(field, text, sizeof(field) - 1);
    field[sizeof(field) - 1] = '\0';
}
} // namespace

void MainComponent::buildKnobs()
{
    for (const auto& row : core::knobTable)
    {
        auto& d = paramDescriptors[row.param];
        copyText(d.caption, row.caption);
        copyText(d.suffix, row.suffix);
        d.paramIndex = row.param;
        d.bounds[0] = row.x;
        d.bounds[1] = row.y;
        d.bounds[2] = core::knobSize;
        d.bounds[3] = core::knobSize;
        d.minValue = 0.0f;
        d.maxValue = static_cast<float>(row.maxValue);
        d.interval = 1.0f;
        d.defaultValue = static_cast<float>(row.defaultValue);
        d.numDecimalPlaces = row.decimals;
        d.colourKind = static_cast<uint8_t>(row.colour);
        d.page = &pages[row.page];
        d.captionLabel = &knobCaptions[row.param];
        d.displayTable = row.table;
        d.sliderStyle = juce::Slider::RotaryVerticalDrag;
        d.textBoxPosition = juce::Slider::TextBoxBelow;
        d.visible = core::knobShown(row.shown, drumModeLayout, bassEnhancerLayout);
    }

    for (int i = 0; i < core::editableParamCount; ++i)
    {
        const auto& d = paramDescriptors[i];
        // A parameter that no table row named, or that was given a width of zero or less, gets no
        // knob.
        if (d.bounds[2] <= 0)
            continue;

        auto& knob = knobs[i];
        // Wherever the framework writes the box (an edit, a new range), it writes the table's
        // text for the value, once.
        knob.setValueTextFunction([this, i](double value)
                                  { return knobValueText(i, static_cast<int>(value)); });
        knob.setBounds(d.bounds[0], d.bounds[1], d.bounds[2], d.bounds[3]);
        knob.setSliderStyle(static_cast<juce::Slider::SliderStyle>(d.sliderStyle));
        knob.setTextBoxStyle(static_cast<juce::Slider::TextEntryBoxPosition>(d.textBoxPosition),
                             true, 80, 20);
        knob.setRange(d.minValue, d.maxValue, d.interval);
        // Alt-double-click returns the knob to the row's default value.
        knob.setDoubleClickReturnValue(true, d.defaultValue, juce::ModifierKeys::altModifier);
        knob.setPopupDisplayEnabled(false, false, d.page);
        knob.setNumDecimalPlacesToDisplay(d.numDecimalPlaces);
        knob.addListener(this); // the listener list ignores a second add
        knob.setColour(juce::Slider::textBoxTextColourId, palette::captionText);
        // No notification: sliderValueChanged would otherwise send each loaded value back to the
        // device as a parameter edit.
        knob.setValue(programParams[i], juce::dontSendNotification);
        knob.setColour(juce::Slider::rotarySliderFillColourId,
                       juce::Colour(core::knobFillColours[d.colourKind]));

        auto& caption = *d.captionLabel;
        const juce::String captionText(d.caption);
        caption.setText(captionText, juce::dontSendNotification);
        caption.setFont(juce::Font(20.0f));
        caption.setJustificationType(juce::Justification::centred);
        // With false, the caption is placed above the knob rather than to its left.
        caption.attachToComponent(&knob, false);
        caption.setColour(juce::Label::textColourId, palette::captionText);
        if (captionText.containsChar('\n'))
        {
            // Two lines: top-aligned, 10 px higher than the attachment puts one line.
            caption.setJustificationType(juce::Justification::centredTop);
            // Two lines need more room, so the caption is made 95 by 40 px.
            caption.setBounds(caption.getX(), caption.getY() - 10, 95, 40);
        }

        d.page->addAndMakeVisible(knob);
        knob.setVisible(d.visible);
    }
}

juce::String MainComponent::knobValueText(int paramIndex, int rawValue) const
{
    if (paramIndex < 0 || paramIndex >= core::editableParamCount)
        return {};

    const auto& d = paramDescriptors[paramIndex];
    const auto& knob = knobs[paramIndex];
    // The table is read only up to the smaller maximum: with a descriptor maximum of 127 and a
    // slider maximum of 48, maxRaw is 48.
    const int maxRaw =
        juce::jmin(static_cast<int>(d.maxValue), static_cast<int>(knob.getMaximum()));
    return core::displayValueText(d.displayTable, rawValue, maxRaw, d.numDecimalPlaces, d.suffix);
}
