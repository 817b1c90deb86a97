/*
 * Gives an alert window one font that sets its message, button labels and button height, through a
 * look-and-feel that each CustomAlertWindow owns and attaches for its whole life. setFont only
 * stores the font there, and the window reads it back through the overrides below.
 */
#include "controls/CustomAlertWindow.h"

void AWLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                         const juce::Colour& backgroundColour,
                                         bool shouldDrawButtonAsHighlighted,
                                         bool shouldDrawButtonAsDown)
{
    // Draws the background as LookAndFeel_V3 does, while the button text below is drawn as
    // LookAndFeel_V2 does.
    juce::LookAndFeel_V3::drawButtonBackground(
        g, button, backgroundColour, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}

juce::Font AWLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    // A 20 px font gives 16 px button labels.
    return font.withHeight(static_cast<float>(static_cast<double>(font.getHeight()) * 0.8));
}

void AWLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button,
                                   bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    juce::LookAndFeel_V2::drawButtonText(g, button, shouldDrawButtonAsHighlighted,
                                         shouldDrawButtonAsDown);
}

void AWLookAndFeel::drawAlertBox(juce::Graphics& g, juce::AlertWindow& window,
                                 const juce::Rectangle<int>& textArea, juce::TextLayout& layout)
{
    g.fillAll(window.findColour(juce::AlertWindow::backgroundColourId));

    g.setColour(window.findColour(juce::AlertWindow::textColourId));
    layout.draw(g, textArea.toFloat());

    g.setColour(window.findColour(juce::AlertWindow::outlineColourId));
    // A one-pixel outline around the whole window, over the background filled first.
    g.drawRect(0, 0, window.getWidth(), window.getHeight());
}

int AWLookAndFeel::getAlertWindowButtonHeight()
{
    // Fractions are cut off; a 20 px font gives 28 px buttons.
    return static_cast<int>(static_cast<double>(font.getHeight()) * 1.4);
}

juce::Font AWLookAndFeel::getAlertWindowMessageFont()
{
    return font;
}

juce::Font AWLookAndFeel::getAlertWindowFont()
{
    return font;
}

CustomAlertWindow::CustomAlertWindow(const juce::String& title, const juce::String& message)
    : juce::AlertWindow(title, message, juce::MessageBoxIconType::NoIcon, nullptr),
      lookAndFeel(std::make_unique<AWLookAndFeel>())
{
    setLookAndFeel(lookAndFeel.get());
    setOpaque(false);
}

CustomAlertWindow::~CustomAlertWindow()
{
    // The window must stop using the look-and-feel before it is deleted.
    setLookAndFeel(nullptr);
    // The pointer reads as empty before the look-and-feel goes.
    auto* doomed = lookAndFeel.release();
    delete doomed;
}

void CustomAlertWindow::setFont(const juce::Font& font)
{
    lookAndFeel->setFont(font);
}
