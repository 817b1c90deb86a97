#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// Draws the editor's choice box: a rounded box with a small filled triangle as its arrow, its
// text and its popup items in two fonts set by the owner rather than derived from sizes.
class CBLookAndFeel final : public juce::LookAndFeel_V3
{
public:
    CBLookAndFeel() = default;

    void setComboFont(const juce::Font& font) { comboFont = font; }
    void setPopupFont(const juce::Font& font) { popupFont = font; }

    // The corners of the arrow for the button area that the box hands to drawComboBox: a
    // triangle pointing down, 10 wide and 6 high, 5 px left of the area's centre.
    static std::array<juce::Point<float>, 3> getArrowCorners(int buttonX, int buttonY, int buttonW,
                                                             int buttonH);

    // juce::PopupMenu::LookAndFeelMethods
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator,
                                   int standardMenuItemHeight, int& idealWidth,
                                   int& idealHeight) override;

    // juce::ComboBox::LookAndFeelMethods
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX,
                      int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;

private:
    juce::Font comboFont;
    juce::Font popupFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CBLookAndFeel)
};

// The editor's choice box. Its look does not change with keyboard focus.
class CustomComboBox : public juce::ComboBox
{
public:
    CustomComboBox();
    ~CustomComboBox() override;

    void focusGained(juce::Component::FocusChangeType cause) override;
    // The popup as the framework shows it, but a pick of the item already selected is told to
    // the listeners too: picking an item is the user's choice even when it changes nothing.
    void showPopup() override;

    // Takes effect when the box next lays its text out (a resize), so set it before the bounds.
    void setComboFont(const juce::Font& font);
    // Takes effect when the popup next opens.
    void setPopupFont(const juce::Font& font);

private:
    std::unique_ptr<CBLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomComboBox)
};
