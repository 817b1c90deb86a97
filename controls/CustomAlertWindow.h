#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Draws an alert window whose message, field captions, title and buttons all take their sizes
// from one font: the message and captions use it as it is, the title 1.1 times as high and bold
// (the framework's rule), the button labels 0.8 times as high, the buttons 1.4 times as high.
class AWLookAndFeel final : public juce::LookAndFeel_V3
{
public:
    AWLookAndFeel() = default;

    void setFont(const juce::Font& newFont) { font = newFont; }
    const juce::Font& getFont() const noexcept { return font; }

    // juce::Button::LookAndFeelMethods
    void drawButtonBackground(juce::Graphics& g, juce::Button& button,
                              const juce::Colour& backgroundColour,
                              bool shouldDrawButtonAsHighlighted,
                              bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button,
                        bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // juce::AlertWindow::LookAndFeelMethods
    void drawAlertBox(juce::Graphics& g, juce::AlertWindow& window,
                      const juce::Rectangle<int>& textArea, juce::TextLayout& layout) override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

private:
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AWLookAndFeel)
};

// The window of every alert and dialog the editor shows: a framework alert window without an
// icon, drawn by its own AWLookAndFeel. It is not opaque, so a translucent background lets what
// lies behind it show through.
class CustomAlertWindow final : public juce::AlertWindow
{
public:
    CustomAlertWindow(const juce::String& title, const juce::String& message);
    ~CustomAlertWindow() override;

    // Takes effect at the window's next layout (setting the message, adding a button or a
    // component), so set it before any of those.
    void setFont(const juce::Font& font);

    AWLookAndFeel& getAlertLookAndFeel() noexcept { return *lookAndFeel; }

private:
    std::unique_ptr<AWLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomAlertWindow)
};
