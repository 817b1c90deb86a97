/*
 * Keeps a number snapped to an interval grid and clamped to a range, and shows it as the label's
 * text. setRange works out the decimal places from the interval and re-applies the stored value.
 * setValue snaps, clamps, refreshes the text through updateText and tells listeners. The editor
 * path parses typed text with getValueFromText and passes the result to setValue; the text is
 * rewritten only when it differs from what is shown.
 */
#include "controls/NumericLabel.h"

#include <cmath>
#include <cstdlib>
#include <limits>

NumericLabel::NumericLabel() : juce::Label(juce::String(), juce::String()) {}

void NumericLabel::setRange(double newMinimum, double newMaximum, double newInterval)
{
    if (newMinimum == minimum && newMaximum == maximum && newInterval == interval)
        return;

    minimum = newMinimum;
    // Each trailing zero of the interval times ten million removes one place: 0.25 gives 2500000,
    // which has five zeros, so two places remain; an interval of 1 gives no places.
    numDecimalPlaces = 7;
    maximum = newMaximum;
    interval = newInterval;
    // Positive values get a plus sign only when the range reaches below zero.
    showPlusSign = minimum < 0.0;

    // As many decimal places as the interval needs, up to seven.
    if (interval != 0.0)
    {
        auto v = std::abs(juce::roundToInt(interval * 10000000.0));
        while ((v % 10) == 0 && numDecimalPlaces > 0)
        {
            --numDecimalPlaces;
            v /= 10;
        }
    }

    setValue(value, juce::dontSendNotification);
}

void NumericLabel::setValue(double newValue, juce::NotificationType notification)
{
    // Snapping comes first, so a maximum off the grid is reached only by values beyond it.
    if (interval > 0.0)
        newValue = minimum + interval * std::floor((newValue - minimum) / interval + 0.5);

    // Example: with minimum 0 and interval 0.5, the value 1.3 snaps to 1.5. A range whose minimum
    // is at or above its maximum holds every value at the minimum.
    if (newValue <= minimum || minimum >= maximum)
        newValue = minimum;
    else if (newValue >= maximum)
        newValue = maximum;

    if (newValue == value)
        return;

    value = newValue;
    updateText();

    if (notification != juce::dontSendNotification)
        callChangeListeners();
}

void NumericLabel::setTextValueSuffix(const juce::String& suffix)
{
    if (suffix == textSuffix)
        return;

    textSuffix = suffix;
    updateText();
}

juce::String NumericLabel::formatNumber(double number) const
{
    if (numDecimalPlaces > 0)
        return juce::String(number, numDecimalPlaces);
    return juce::String(juce::roundToInt(number));
}

void NumericLabel::updateText()
{
    auto text = formatNumber(value) + textSuffix;
    if (showPlusSign && value > 0.0)
        text = "+" + text;

    if (text != getText())
        setText(text, juce::dontSendNotification);
}

double NumericLabel::getValueFromText(const juce::String& text) const
{
    // Drops the suffix and any leading plus signs, then reads only the first run of digits, dots,
    // commas and minus signs. With the suffix " dB", the text "+12 dB" reads 12.
    auto t = text.trimStart();

    if (textSuffix.isNotEmpty() && t.endsWith(textSuffix))
        t = t.dropLastCharacters(textSuffix.length());

    while (t.startsWithChar('+'))
        t = t.substring(1).trimStart();

    return t.initialSectionContainingOnly("0123456789.,-").getDoubleValue();
}

juce::TextEditor* NumericLabel::createEditorComponent()
{
    // Room for the longest number the maximum allows, and a minus sign.
    const auto length = formatNumber(maximum).length();

    auto* editor = juce::Label::createEditorComponent();
    // The editor takes one character more than the maximum's text; a maximum of 100 with no
    // decimal places allows four.
    editor->setInputRestrictions(length + 1, "0123456789-");
    editor->setBorder(juce::BorderSize<int>(0));
    editor->setIndents(4, 2);
    return editor;
}

void NumericLabel::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    // A number beyond an int's range is held at its nearest end rather than overflowing.
    const auto typed = juce::jlimit(static_cast<double>(std::numeric_limits<int>::min()),
                                    static_cast<double>(std::numeric_limits<int>::max()),
                                    getValueFromText(editor.getText()));
    const auto number = static_cast<int>(typed);

    hideEditor(true);
    // Rewriting the text here covers the case where the typed number equals the stored value and
    // setValue returns early.
    updateText();
    setValue(number, juce::sendNotification);
}
