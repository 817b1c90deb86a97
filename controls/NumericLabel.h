#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A label that holds a number within a range, on a grid of a given interval, and shows it with
// an optional suffix. Made editable, it takes digits and a minus sign; Return or leaving the
// field takes the typed number over (snapped and clamped), Escape keeps the number. Its text is
// always the formatted number, never what was typed.
class NumericLabel : public juce::Label
{
public:
    NumericLabel();
    ~NumericLabel() override = default;

    // Keeps the current value, snapped and clamped into the new range without notification;
    // the text is not brought up to date when the value stays (call updateText for that).
    void setRange(double newMinimum, double newMaximum, double newInterval);
    // Listeners are told (synchronously) only when the stored value changes.
    void setValue(double newValue, juce::NotificationType notification);
    double getValue() const noexcept { return value; }

    void setTextValueSuffix(const juce::String& suffix);
    void updateText();

    double getValueFromText(const juce::String& text) const;

protected:
    juce::TextEditor* createEditorComponent() override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;

private:
    juce::String formatNumber(double number) const;

    double minimum = 0.0;
    double maximum = 100.0;
    double value = 0.0;
    double interval = 1.0;
    int numDecimalPlaces = 0;
    juce::String textSuffix;
    bool showPlusSign = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NumericLabel)
};
