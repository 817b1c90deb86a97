#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's rotary knob: a black track arc with a coloured value arc over it, and a text box
// below the knob, raised 10 px into the knob's area, that shows a text made by the owner. The
// value is the parameter's raw device value; only the owner writes the box's text.
class CustomSlider : public juce::Slider
{
public:
    // Where drawRotarySlider puts the arcs and the thumb for a drawing rectangle and a value.
    struct KnobGeometry
    {
        float centreX, centreY;
        float radius;
        float lineWidth; // of the value arc; the track is 2.5 thicker
        float arcRadius;
        float valueAngle; // radians, clockwise from 12 o'clock
        float thumbDiameter;
        juce::Point<float> thumbCentre;
    };

    class CustomLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        CustomLookAndFeel();

        static constexpr float trackExtraWidth = 2.5f;

        static KnobGeometry getKnobGeometry(int x, int y, int width, int height,
                                            float sliderPosProportional, float rotaryStartAngle,
                                            float rotaryEndAngle);

        void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                              float sliderPosProportional, float rotaryStartAngle,
                              float rotaryEndAngle, juce::Slider& slider) override;
        juce::Slider::SliderLayout getSliderLayout(juce::Slider& slider) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomLookAndFeel)
    };

    CustomSlider();
    ~CustomSlider() override;

    // Shows a text made by the owner in the text box, leaving the value alone and telling no
    // listener. The framework writes its own value text back whenever the value or the range
    // changes, so the owner calls this after each such change. A box that shows the text already
    // is left alone, not repainted.
    void setTextBoxText(const juce::String& text);

    // Sets the value as setValue does and has the box show the owner's text for it, as setValue
    // followed by setTextBoxText would, at a fraction of the cost: makeText runs only when the box
    // needs a new text (the value changed, or the framework wrote its own number since), and
    // the box is written once, where setValue would first write the framework's number. With a
    // synchronous notification it is setValue followed by setTextBoxText.
    void setValueAndText(double newValue, juce::NotificationType notification,
                         const std::function<juce::String()>& makeText);

    // Whether the box still shows the text last given with setTextBoxText, that is, the framework
    // has not written its own value text since. True for a knob without a text box.
    bool showsOwnerText() const;

    // The owner's text for any value of the knob. Once given, the box shows it wherever the
    // framework would write its own number (a new value, a new range), so that an edit writes
    // the box once, already with the owner's text. Without it the box shows the framework's
    // number after such a change, as a juce::Slider's does.
    void setValueTextFunction(std::function<juce::String(double value)> textOfValue);

    // Sets the value without notification and has the box show the framework's own number for
    // it, even on a knob that has the owner's text function.
    void setValueShowingNumber(double newValue);

    // The owner's text where the owner gives one; the framework's number otherwise.
    juce::String getTextFromValue(double value) override;

private:
    juce::Label* textBox() const;

    CustomLookAndFeel lookAndFeel;
    juce::String ownerText;
    std::function<juce::String(double)> valueText;
    // While setValueAndText sets a value: the text the owner gave for it.
    const std::function<juce::String()>* textOfNewValue = nullptr;
    bool showingNumbers = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomSlider)
};
