/*
 * Tests CustomComboBox and its CBLookAndFeel. They cover how the box splits its area into a text
 * label and an arrow button, and how the arrow and outline are drawn when enabled and disabled.
 * They also check that focus draws no outline and causes no repaint until it is lost, and how the
 * box and popup fonts size the text and the menu items. Most tests draw a box into a snapshot and
 * read single pixels. The focus and popup tests put the box on a desktop window and pump the
 * message loop until the wanted state arrives.
 */
#include "controls/CustomComboBox.h"
#include "tests/gui/support/ChildSearch.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Null if the box has no Label child.
juce::Label* textLabel(juce::ComboBox& box)
{
    return firstChildOfType<juce::Label>(box);
}

// Throws std::bad_cast if the box's look and feel is not a CBLookAndFeel.
CBLookAndFeel& lookOf(CustomComboBox& box)
{
    return dynamic_cast<CBLookAndFeel&>(box.getLookAndFeel());
}

// A box that counts how often it is painted, on a window of its own.
class PaintCountingBox final : public CustomComboBox
{
public:
    void paint(juce::Graphics& g) override
    {
        ++paints;
        CustomComboBox::paint(g);
    }
    // Public so that a test can reset it between phases.
    int paints = 0;
};
} // namespace

TEST(ChoiceBoxLayout, TextLabelButtonAreaAndArrow)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> label;
        juce::Rectangle<int> button;
        juce::Point<float> arrow[3];
    };
    // For 82 by 28, the label starts at x 4 and is 66 wide, so it ends at 70, leaving a button 82
    // - 70 = 12 wide; in all three cases the arrow is 10 wide and 6 deep.
    const Case cases[] = {
        {82, 28, {4, 1, 66, 26}, {70, 0, 12, 28}, {{66, 11}, {76, 11}, {71, 17}}},
        {242, 28, {4, 1, 226, 26}, {230, 0, 12, 28}, {{226, 11}, {236, 11}, {231, 17}}},
        {285, 38, {4, 1, 259, 36}, {263, 0, 22, 38}, {{264, 16}, {274, 16}, {269, 22}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(c.height));
        CustomComboBox box;
        box.setBounds(0, 0, c.width, c.height);
        auto* label = textLabel(box);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getBounds(), c.label);

        // The framework hands the area right of the label to the drawing as the button.
        const juce::Rectangle<int> button(label->getRight(), 0, c.width - label->getRight(),
                                          c.height);
        EXPECT_EQ(button, c.button);

        // The corners depend only on the button rectangle passed in, so they are read without
        // drawing anything.
        const auto corners = CBLookAndFeel::getArrowCorners(button.getX(), button.getY(),
                                                            button.getWidth(), button.getHeight());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(corners[size_t(i)], c.arrow[i]) << "corner " << i;
    }
}

TEST(ChoiceBoxDrawing, ArrowAlphaWhenDisabledAndOutlineThickness)
{
    struct Case
    {
        juce::uint32 arrow;
        bool enabled;
        int expectedAlpha;
    };
    // A disabled arrow keeps 0.3 of its alpha, rounded to the nearest value with halves to even:
    // 255 gives 76.5, then 76.
    const Case cases[] = {
        {0xFFFFFFFFu, true, 255},
        {0xFFFFFFFFu, false, 76}, // 76.5, halves to even
        {0xC8FFFFFFu, false, 60}, // 200
        {0x05FFFFFFu, false, 2},  // 1.5 rounds to 2
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String::toHexString(static_cast<int>(c.arrow)));
        CustomComboBox box;
        box.setBounds(0, 0, 82, 28);
        // A transparent fill and outline leave the arrow as the only drawn shape, so a pixel's
        // alpha is the arrow's own.
        box.setColour(juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
        box.setColour(juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
        box.setColour(juce::ComboBox::arrowColourId, juce::Colour(c.arrow));
        box.setEnabled(c.enabled);

        const auto image = box.createComponentSnapshot(box.getLocalBounds(), true, 1.0f);
        // Well inside the triangle (66, 11), (76, 11), (71, 17), and outside it.
        EXPECT_EQ(image.getPixelAt(71, 12).getAlpha(), c.expectedAlpha);
        // Below the tip and left of the left corner, nothing is drawn.
        EXPECT_EQ(image.getPixelAt(71, 18).getAlpha(), 0);
        EXPECT_EQ(image.getPixelAt(64, 12).getAlpha(), 0);
    }

    // The outline, height / 16 wide, from 0.5 in: one whole pixel at 28 high, half of the next
    // one too at 38 high. Background and outline keep their colours on a disabled box.
    struct Outline
    {
        int height;
        int edgeAlpha, nextAlpha;
    };
    for (const auto& o : {Outline{28, 255, 0}, Outline{38, 255, 128}})
    {
        SCOPED_TRACE(o.height);
        CustomComboBox box;
        box.setBounds(0, 0, 200, o.height);
        box.setColour(juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
        box.setColour(juce::ComboBox::outlineColourId, juce::Colours::white);
        box.setEnabled(false);
        const auto image = box.createComponentSnapshot(box.getLocalBounds(), true, 1.0f);
        EXPECT_EQ(image.getPixelAt(0, o.height / 2).getAlpha(), o.edgeAlpha);
        EXPECT_NEAR(image.getPixelAt(1, o.height / 2).getAlpha(), o.nextAlpha, 2);
        EXPECT_EQ(image.getPixelAt(100, 0).getAlpha(), o.edgeAlpha);
    }
}

TEST(ChoiceBoxDrawing, NoFocusOutline)
{
    auto window = std::make_unique<juce::Component>();
    window->setBounds(0, 0, 120, 40);
    CustomComboBox box;
    window->addAndMakeVisible(box);
    box.setBounds(0, 0, 82, 28);
    box.setColour(juce::ComboBox::backgroundColourId, juce::Colours::black);
    box.setColour(juce::ComboBox::outlineColourId, juce::Colours::black);
    box.setColour(juce::ComboBox::focusedOutlineColourId, juce::Colours::red);
    // Snapshot taken while unfocused, to compare with the focused drawing.
    const auto before = box.createComponentSnapshot(box.getLocalBounds(), true, 1.0f);

    window->addToDesktop(0);
    window->setVisible(true);
    box.setWantsKeyboardFocus(true);
    // Other tests on the same display may take the focus away: ask again until it holds.
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            if (!box.hasKeyboardFocus(false))
                box.grabKeyboardFocus();
            return box.hasKeyboardFocus(false);
        }));
    const auto after = box.createComponentSnapshot(box.getLocalBounds(), true, 1.0f);
    // Pixels on the outline and inside row 1 must match, so focus adds no red outline.
    for (int x : {0, 1, 40})
        EXPECT_EQ(after.getPixelAt(x, 1), before.getPixelAt(x, 1)) << x;
}

TEST(ChoiceBoxDrawing, GainingFocusDoesNotRepaintLosingItDoes)
{
    juce::Component window;
    window.setBounds(100, 100, 120, 40);
    PaintCountingBox box;
    window.addAndMakeVisible(box);
    box.setBounds(0, 0, 82, 28);
    window.addToDesktop(0);
    window.setVisible(true);
    // The window's first paints may come in several rounds, later on a busy machine: wait
    // until a quarter of a second passes without one.
    ASSERT_TRUE(pumpUntil([&] { return box.paints > 0; }));
    // Repeats until a full 250 ms passes with no new paint, so that late first paints do not count
    // as focus repaints.
    for (int seen = -1; seen != box.paints;)
    {
        seen = box.paints;
        pumpFor(250);
    }

    box.paints = 0;
    // Calls the focus handlers directly, so the result does not depend on which window holds the
    // real focus.
    box.focusGained(juce::Component::focusChangedDirectly);
    pumpFor(150);
    EXPECT_EQ(box.paints, 0);

    box.focusLost(juce::Component::focusChangedDirectly);
    EXPECT_TRUE(pumpUntil([&] { return box.paints > 0; }));
}

TEST(ChoiceBoxFonts, BoxTextFontIsTheOwnersAndTakesEffectAtTheNextLayout)
{
    CustomComboBox box;
    box.setComboFont(juce::Font(20.0f));
    box.setBounds(0, 0, 82, 28);
    ASSERT_NE(textLabel(box), nullptr);
    EXPECT_FLOAT_EQ(textLabel(box)->getFont().getHeight(), 20.0f);
    // Whatever the box's height, unlike the framework.
    EXPECT_FLOAT_EQ(lookOf(box).getComboBoxFont(box).getHeight(), 20.0f);

    box.setComboFont(juce::Font(12.0f));
    // The new font is not applied yet: the label keeps 20 until the next layout, which the
    // setBounds with a new width starts.
    EXPECT_FLOAT_EQ(textLabel(box)->getFont().getHeight(), 20.0f);
    box.setBounds(0, 0, 90, 28);
    EXPECT_FLOAT_EQ(textLabel(box)->getFont().getHeight(), 12.0f);
}

TEST(ChoiceBoxFonts, PopupItemsAreSizedFromThePopupFontAlone)
{
    struct Case
    {
        float fontHeight;
        int itemHeight;
    };
    // Item height is 1.3 times the font height, rounded to the nearest value with halves to even:
    // 14 gives 18.2, then 18; 15 gives 19.5, then 20; 25 gives 32.5, then 32.
    const Case cases[] = {{14.0f, 18}, {15.0f, 20}, {23.0f, 30}, {25.0f, 32}}; // 19.5 up, 32.5 down
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fontHeight);
        CustomComboBox box;
        const juce::Font font(c.fontHeight);
        box.setPopupFont(font);
        auto& lf = lookOf(box);
        EXPECT_EQ(lf.getPopupMenuFont(), font);

        // The standard height the popup passes (the box's text height) changes nothing.
        for (int standard : {0, 12, 26})
        {
            int w = 0, h = 0;
            lf.getIdealPopupMenuItemSize("Double Momentary", false, standard, w, h);
            EXPECT_EQ(h, c.itemHeight) << standard;
            const auto textWidth = font.getStringWidthFloat("Double Momentary");
            // Width is the text width rounded up, plus one item height of margin on each side.
            EXPECT_EQ(w, static_cast<int>(std::ceil(textWidth)) + 2 * c.itemHeight) << standard;
        }
    }

    // A fractional text width is rounded up, never down.
    CBLookAndFeel lf;
    const juce::Font font(23.0f);
    lf.setPopupFont(font);
    juce::String text;
    // Finds a sample whose width at this font has a fraction, so that ceil and floor differ; the
    // last such sample wins.
    for (auto candidate : {"Main+Stat", "Stationary", "Preset 1", "12dB", "Mode 2"})
        if (font.getStringWidthFloat(candidate) != std::floor(font.getStringWidthFloat(candidate)))
            text = candidate;
    ASSERT_TRUE(text.isNotEmpty());
    int w = 0, h = 0;
    lf.getIdealPopupMenuItemSize(text, false, 0, w, h);
    // For a fractional width, floor plus 1 equals ceil; 60 is twice the 30 item height of a 23
    // font.
    EXPECT_EQ(w, static_cast<int>(std::floor(font.getStringWidthFloat(text))) + 1 + 60);

    // A separator is 50 wide and half the standard height high, or 10 high when the standard
    // height is 0.
    for (const auto& [standard, expected] : {std::pair{26, 13}, std::pair{0, 10}})
    {
        lf.getIdealPopupMenuItemSize({}, true, standard, w, h);
        EXPECT_EQ(w, 50);
        EXPECT_EQ(h, expected);
    }
}

TEST(ChoiceBoxFonts, OpenPopupUsesTheBoxsItemSizes)
{
    juce::Component window;
    window.setBounds(100, 100, 300, 60);
    CustomComboBox box;
    window.addAndMakeVisible(box);
    box.setComboFont(juce::Font(23.0f));
    box.setPopupFont(juce::Font(23.0f));
    box.setBounds(0, 0, 242, 28); // its text label, 26 high, is the popup's standard height
    box.addItemList({"Single", "Double Toggle", "Double Momentary", "Double Latch"}, 1);
    window.addToDesktop(0);
    window.setVisible(true);
    pumpFor(50);

    auto& desktop = juce::Desktop::getInstance();
    const auto before = desktop.getNumComponents();
    box.showPopup();
    // The popup shows up as a new component on the desktop.
    ASSERT_TRUE(pumpUntil([&] { return desktop.getNumComponents() > before; }));

    juce::Component* popup = nullptr;
    // Any desktop component other than the test's window is taken as the popup; if there are
    // several, the last one found wins.
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (desktop.getComponent(i) != &window)
            popup = desktop.getComponent(i);
    ASSERT_NE(popup, nullptr);

    // The popup window's children are its items.
    int items = 0;
    for (auto* child : popup->getChildren())
    {
        ++items;
        // 30 is the item height for a 23 font, whatever the label's standard height of 26.
        EXPECT_EQ(child->getHeight(), 30);
    }
    EXPECT_EQ(items, 4);
    // Closes the popup and lets it leave the desktop before the box and the window are destroyed.
    box.hidePopup();
    pumpFor(50);
}
