/*
 * Checks AWLookAndFeel and CustomAlertWindow. Every size in the alert look comes from the one font
 * set on it. A font change reaches a window only at its next layout, and the window paints a
 * translucent fill inside an opaque outline. The sizing test builds a fresh look and feel for each
 * font. The window tests build a window with a title and an empty message, add buttons, and read
 * back its children or a snapshot.
 */
#include "tests/gui/support/AlertWatcher.h"
#include "tests/gui/support/ChildSearch.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// Null when the window has no TextButton child yet.
juce::TextButton* firstButton(juce::AlertWindow& window)
{
    return firstChildOfType<juce::TextButton>(window);
}
} // namespace

TEST(AlertWindowLook, SizesFollowTheOneFont)
{
    struct Case
    {
        juce::Font font;
        int buttonHeight;
        float labelHeight;
        float titleHeight;
    };
    // In each case the button is 1.4 times the font height, truncated, the button label 0.8 times
    // and the title 1.1 times; a height of 20 gives 28, 16 and 22.
    const Case cases[] = {
        {juce::Font("Arial", 20.0f, juce::Font::plain), 28, 16.0f, 22.0f},
        {juce::Font(), 19, 11.2f, 15.4f},     // 19.6 truncated
        {juce::Font(12.0f), 16, 9.6f, 13.2f}, // 16.8 truncated, never rounded up
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.font.getHeight());
        AWLookAndFeel lf;
        lf.setFont(c.font);
        juce::TextButton button("Ok");

        EXPECT_EQ(lf.getAlertWindowButtonHeight(), c.buttonHeight);
        EXPECT_FLOAT_EQ(lf.getTextButtonFont(button, 99).getHeight(), c.labelHeight);
        EXPECT_EQ(lf.getTextButtonFont(button, 99).getTypefaceName(), c.font.getTypefaceName());
        EXPECT_EQ(lf.getAlertWindowMessageFont(), c.font);
        EXPECT_EQ(lf.getAlertWindowFont(), c.font);
        EXPECT_FLOAT_EQ(lf.getAlertWindowTitleFont().getHeight(), c.titleHeight);
        EXPECT_TRUE(lf.getAlertWindowTitleFont().isBold());
    }
}

TEST(AlertWindowLook, NewFontTakesEffectAtTheNextLayout)
{
    auto window = std::make_unique<CustomAlertWindow>("Title", "");
    EXPECT_EQ(window->getAlertType(), juce::MessageBoxIconType::NoIcon);

    window->addButton("Ok", 1);
    ASSERT_NE(firstButton(*window), nullptr);
    // 19 is the button height for the default font, the one in place before setFont.
    EXPECT_EQ(firstButton(*window)->getHeight(), 19);
    const auto laidOut = window->getBounds();

    // Setting a font alone neither resizes the existing button nor moves the window.
    window->setFont(juce::Font("Arial", 20.0f, juce::Font::plain));
    EXPECT_EQ(firstButton(*window)->getHeight(), 19);
    EXPECT_EQ(window->getBounds(), laidOut);

    // Adding a button lays the window out again, and every button takes the new height.
    window->addButton("Cancel", 0);
    for (auto* child : window->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child))
            EXPECT_EQ(button->getHeight(), 28) << button->getName();
}

TEST(AlertWindowLook, TranslucentBoxWithOutline)
{
    auto window = std::make_unique<CustomAlertWindow>("Title", "");
    window->setFont(juce::Font("Arial", 20.0f, juce::Font::plain));
    window->setColour(juce::AlertWindow::backgroundColourId, juce::Colour(0xF8FFFFFFu));
    window->setColour(juce::AlertWindow::outlineColourId, juce::Colour(0xFF000000u));
    window->setMessage("A message");
    EXPECT_FALSE(window->isOpaque());

    const auto image = window->createComponentSnapshot(window->getLocalBounds(), true, 1.0f);
    ASSERT_TRUE(image.isValid());

    // The outline on every edge, the translucent white inside, away from the text.
    EXPECT_EQ(image.getPixelAt(0, 0).getARGB(), 0xFF000000u);
    EXPECT_EQ(image.getPixelAt(image.getWidth() - 1, image.getHeight() / 2).getARGB(), 0xFF000000u);
    EXPECT_EQ(image.getPixelAt(image.getWidth() / 2, image.getHeight() - 1).getARGB(), 0xFF000000u);
    // Three pixels in from the left and four up from the bottom: inside the outline and below the
    // message text.
    const auto inside = image.getPixelAt(3, image.getHeight() - 4);
    EXPECT_EQ(inside.getAlpha(), 0xF8);
    EXPECT_GE(inside.getRed(), 0xFA); // premultiplied and back
}
