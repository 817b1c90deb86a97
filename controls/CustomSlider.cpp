/*
 * Draws a rotary knob as a track arc, a value arc along it and a round thumb, and lets the owner
 * choose the text its box shows. The owner sets either a text function of the value or a text
 * passed with each value through setValueAndText; getTextFromValue picks between them and records
 * the result in ownerText. showsOwnerText compares the box with ownerText to decide whether the
 * box must be rewritten. The look-and-feel is a member, attached for the slider's whole life.
 */
#include "controls/CustomSlider.h"
#include "controls/Palette.h"

CustomSlider::CustomLookAndFeel::CustomLookAndFeel()
{
    // With a transparent thumb the knob shows none until the owner sets a colour; the text box has
    // no outline or background.
    setColour(juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    setColour(juce::Slider::rotarySliderOutlineColourId, palette::knobTrack);
    setColour(juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour(juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
}

CustomSlider::KnobGeometry
CustomSlider::CustomLookAndFeel::getKnobGeometry(int x, int y, int width, int height,
                                                 float sliderPosProportional,
                                                 float rotaryStartAngle, float rotaryEndAngle)
{
    KnobGeometry k{};
    const auto areaWidth = static_cast<float>(juce::jmax(0, width - 20));
    const auto areaHeight = static_cast<float>(juce::jmax(0, height - 20));
    // A 10 px margin on each side: at (0, 0) an 80 by 100 area gives centre (40, 50), radius 30,
    // line width 8, arc radius 26 and a 16 px thumb.
    k.centreX = static_cast<float>(x) + 10.0f + areaWidth / 2.0f;
    k.centreY = static_cast<float>(y) + 10.0f + areaHeight / 2.0f;
    k.radius = juce::jmin(areaWidth, areaHeight) / 2.0f;
    k.lineWidth = juce::jmin(8.0f, k.radius / 2.0f);
    k.arcRadius = k.radius - k.lineWidth / 2.0f;
    k.valueAngle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    k.thumbDiameter = 2.0f * k.lineWidth;
    const auto halfPi = 1.5707964f;
    // Angles count clockwise from twelve o'clock, so a quarter turn is taken off before cos and
    // sin, which start at three o'clock with y growing downwards.
    k.thumbCentre = {k.centreX + k.arcRadius * std::cos(k.valueAngle - halfPi),
                     k.centreY + k.arcRadius * std::sin(k.valueAngle - halfPi)};
    return k;
}

void CustomSlider::CustomLookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width,
                                                       int height, float sliderPosProportional,
                                                       float rotaryStartAngle, float rotaryEndAngle,
                                                       juce::Slider& slider)
{
    const auto outline = slider.findColour(juce::Slider::rotarySliderOutlineColourId);
    auto fill = slider.findColour(juce::Slider::rotarySliderFillColourId);
    const auto k = getKnobGeometry(x, y, width, height, sliderPosProportional, rotaryStartAngle,
                                   rotaryEndAngle);

    juce::Path track;
    track.addCentredArc(k.centreX, k.centreY, k.arcRadius, k.arcRadius, 0.0f, rotaryStartAngle,
                        rotaryEndAngle, true);
    g.setColour(outline);
    // Track and value arc share arcRadius, so the value arc runs centred along the track, whose
    // stroke adds trackExtraWidth to the line width.
    g.strokePath(track,
                 juce::PathStrokeType(k.lineWidth + trackExtraWidth, juce::PathStrokeType::mitered,
                                      juce::PathStrokeType::square));

    // A disabled knob still shows its value, half transparent whatever the colour's own alpha.
    if (!slider.isEnabled())
        fill = fill.withAlpha(static_cast<juce::uint8>(128));

    juce::Path valueArc;
    valueArc.addCentredArc(k.centreX, k.centreY, k.arcRadius, k.arcRadius, 0.0f, rotaryStartAngle,
                           k.valueAngle, true);
    g.setColour(fill);
    g.strokePath(valueArc, juce::PathStrokeType(k.lineWidth, juce::PathStrokeType::mitered,
                                                juce::PathStrokeType::square));

    g.setColour(slider.findColour(juce::Slider::thumbColourId));
    g.fillEllipse(
        juce::Rectangle<float>(k.thumbDiameter, k.thumbDiameter).withCentre(k.thumbCentre));
}

juce::Slider::SliderLayout CustomSlider::CustomLookAndFeel::getSliderLayout(juce::Slider& slider)
{
    auto layout = juce::LookAndFeel_V4::getSliderLayout(slider);

    // The value text sits closer to the knob than the framework puts it.
    if (!slider.isBar() && slider.getTextBoxPosition() == juce::Slider::TextBoxBelow)
        layout.textBoxBounds.setY(slider.getHeight() - layout.textBoxBounds.getHeight() - 10);

    return layout;
}

CustomSlider::CustomSlider()
{
    setLookAndFeel(&lookAndFeel);
}

CustomSlider::~CustomSlider()
{
    // The member look-and-feel is destroyed after this body, so the slider lets go of it first.
    setLookAndFeel(nullptr);
}

juce::Label* CustomSlider::textBox() const
{
    // Returns the first Label child, taken as the value box, or null.
    for (auto* child : getChildren())
        if (auto* box = dynamic_cast<juce::Label*>(child))
            return box;
    return nullptr;
}

void CustomSlider::setTextBoxText(const juce::String& text)
{
    if (getTextBoxPosition() == juce::Slider::NoTextBox)
        return;

    ownerText = text;
    auto* box = textBox();
    if (box == nullptr)
        return;

    // Closes any open edit and drops what was typed, so the typed text cannot replace the owner's.
    box->hideEditor(true);
    // A refresh hands every knob its text; only a new text costs a repaint.
    if (box->getText() == text)
        return;
    box->setText(text, juce::dontSendNotification);
    repaint();
}

void CustomSlider::setValueAndText(double newValue, juce::NotificationType notification,
                                   const std::function<juce::String()>& makeText)
{
    // A listener called from inside setValue would find the owner's text function in place.
    if (notification == juce::sendNotificationSync)
    {
        setValue(newValue, notification);
        setTextBoxText(makeText());
        return;
    }

    // Kept to tell afterwards whether setValue changed the value, since only a change makes the
    // framework rewrite the box.
    const auto before = getValue();
    {
        // Only for this call: the framework writes the box of a changed value with this text.
        const juce::ScopedValueSetter<const std::function<juce::String()>*> giving(textOfNewValue,
                                                                                   &makeText);
        setValue(newValue, notification);
    }

    // An unchanged value whose box already shows the owner's text needs no rewrite; a box showing
    // a number or an older text gets makeText's result.
    if (getValue() == before && !showsOwnerText())
        setTextBoxText(makeText());
}

void CustomSlider::setValueTextFunction(std::function<juce::String(double value)> textOfValue)
{
    valueText = std::move(textOfValue);
}

void CustomSlider::setValueShowingNumber(double newValue)
{
    // For this one call getTextFromValue skips the value text function, so the box shows the
    // framework's number; no listener hears of it.
    const juce::ScopedValueSetter<bool> numbers(showingNumbers, true);
    setValue(newValue, juce::dontSendNotification);
}

juce::String CustomSlider::getTextFromValue(double value)
{
    // What the owner gives is what the box shows from now on: ownerText follows it.
    if (textOfNewValue != nullptr)
        return ownerText = (*textOfNewValue)();
    // Outside setValueShowingNumber, the owner's value text, whose result also becomes ownerText.
    if (valueText != nullptr && !showingNumbers)
        return ownerText = valueText(value);
    return juce::Slider::getTextFromValue(value);
}

bool CustomSlider::showsOwnerText() const
{
    // With no box, or none found, there is nothing to rewrite, so it counts as showing the owner's
    // text.
    if (getTextBoxPosition() == juce::Slider::NoTextBox)
        return true;
    auto* box = textBox();
    return box == nullptr || box->getText() == ownerText;
}
