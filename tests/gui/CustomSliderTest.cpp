/*
 * Tests CustomSlider's knob drawing and text box through its public surface. The static
 * getKnobGeometry is fed rectangles and proportions, getSliderLayout is compared with a stock
 * LookAndFeel_V4, snapshots are read pixel by pixel, and setTextBoxText is checked against the
 * value and the listeners. setUpKnob gives every drawing and text test the same 95 x 95 rotary
 * knob, with a read-only 80 x 20 box below it and a 0 to 100 range in steps of 1. The pixel rows
 * and box positions asserted below all follow from that one setup.
 */
#include "controls/CustomSlider.h"
#include "tests/gui/support/ChildSearch.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
constexpr float a0 = juce::MathConstants<float>::pi * 1.2f; // the framework's default rotary
constexpr float a1 = juce::MathConstants<float>::pi * 2.8f; // start and end angles

// A knob as the editor sets one up: rotary, vertical drag, value text below.
void setUpKnob(CustomSlider& knob, int width, int height)
{
    knob.setSliderStyle(juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle(juce::Slider::TextBoxBelow, true, 80, 20);
    // A range of 0 to 100 makes setValue(50) a proportion of 0.5, the 12 o'clock position that the
    // pixel tests read.
    knob.setRange(0.0, 100.0, 1.0);
    knob.setBounds(0, 0, width, height);
}

// Returns the slider's first Label child, or null when there is none, as with NoTextBox; the tests
// treat that Label as the value text box.
juce::Label* textBox(juce::Slider& slider)
{
    return firstChildOfType<juce::Label>(slider);
}

// Counts sliderValueChanged calls, so a test can show that setting owner text sends no value
// notification.
struct CountingListener final : juce::Slider::Listener
{
    void sliderValueChanged(juce::Slider*) override { ++calls; }
    int calls = 0;
};
} // namespace

TEST(KnobGeometry, ArcsAndThumbFollowTheDrawingArea)
{
    struct Case
    {
        int width, height; // the slider bounds handed to the drawing
        float proportion;
        float cx, cy, radius, lineWidth, arcRadius;
    };
    // The expected values fit this pattern: the radius is half the smaller side less 10, floored
    // at 0; the line width is 8, capped at half the radius; the arc radius is the radius less half
    // the line. For 50 x 50: radius 25 - 10 = 15, line min(8, 7.5) = 7.5, arc 15 - 3.75 = 11.25.
    // The centre stays in the middle of the whole bounds even when the radius drops to 0.
    const Case cases[] = {
        {95, 75, 0.5f, 47.5f, 37.5f, 27.5f, 8.0f, 23.5f},  // the editor's usual knob
        {60, 60, 0.0f, 30.0f, 30.0f, 20.0f, 8.0f, 16.0f},  // 40 x 40 after the inset
        {52, 52, 1.0f, 26.0f, 26.0f, 16.0f, 8.0f, 12.0f},  // 32 x 32: still 8
        {50, 50, 0.2f, 25.0f, 25.0f, 15.0f, 7.5f, 11.25f}, // 30 x 30: radius / 2
        {15, 40, 0.0f, 10.0f, 20.0f, 0.0f, 0.0f, 0.0f},    // narrower than the inset
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(c.height));
        const auto k = CustomSlider::CustomLookAndFeel::getKnobGeometry(0, 0, c.width, c.height,
                                                                        c.proportion, a0, a1);
        EXPECT_FLOAT_EQ(k.centreX, c.cx);
        EXPECT_FLOAT_EQ(k.centreY, c.cy);
        EXPECT_FLOAT_EQ(k.radius, c.radius);
        EXPECT_FLOAT_EQ(k.lineWidth, c.lineWidth);
        EXPECT_FLOAT_EQ(k.arcRadius, c.arcRadius);
        EXPECT_FLOAT_EQ(k.thumbDiameter, 2.0f * c.lineWidth);
        // With a0 = 1.2 pi and a1 = 2.8 pi, a proportion of 0.5 gives 2 pi, straight up.
        EXPECT_FLOAT_EQ(k.valueAngle, a0 + c.proportion * (a1 - a0));
    }

    // At 12 o'clock the thumb sits on the top of the arc.
    const auto top = CustomSlider::CustomLookAndFeel::getKnobGeometry(0, 0, 95, 75, 0.5f, a0, a1);
    // The arc's top is the centre's y of 37.5 less the arc radius of 23.5, giving 14.
    EXPECT_NEAR(top.thumbCentre.x, 47.5f, 1e-4f);
    EXPECT_NEAR(top.thumbCentre.y, 14.0f, 1e-4f);
    // The origin of the drawing rectangle moves everything with it.
    const auto moved = CustomSlider::CustomLookAndFeel::getKnobGeometry(5, 7, 95, 75, 0.5f, a0, a1);
    // The offsets (5, 7) are added to the unmoved centre (47.5, 37.5).
    EXPECT_FLOAT_EQ(moved.centreX, 52.5f);
    EXPECT_FLOAT_EQ(moved.centreY, 44.5f);
}

TEST(KnobLayout, TextBoxBelowIsRaisedTenPixelsOthersAreTheFrameworks)
{
    struct Case
    {
        juce::Slider::SliderStyle style;
        juce::Slider::TextEntryBoxPosition position;
        int raisedBy;
    };
    const Case cases[] = {
        {juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, 10},
        {juce::Slider::LinearVertical, juce::Slider::TextBoxBelow, 10},
        {juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxAbove, 0},
        {juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxLeft, 0},
        {juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxRight, 0},
        {juce::Slider::LinearBar, juce::Slider::TextBoxBelow, 0},
        {juce::Slider::LinearBarVertical, juce::Slider::TextBoxBelow, 0},
    };
    // A plain LookAndFeel_V4 gives the layout that CustomSlider's look is compared against, for
    // the same slider.
    juce::LookAndFeel_V4 framework;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(static_cast<int>(c.style)) + "/" +
                     juce::String(static_cast<int>(c.position)));
        CustomSlider knob;
        knob.setSliderStyle(c.style);
        knob.setTextBoxStyle(c.position, true, 80, 20);
        knob.setBounds(0, 0, 95, 95);

        // A reference dynamic_cast throws if the knob's look does not derive from LookAndFeel_V4,
        // and the test then fails.
        auto& ours = dynamic_cast<juce::LookAndFeel_V4&>(knob.getLookAndFeel());
        const auto layout = ours.getSliderLayout(knob);
        const auto expected = framework.getSliderLayout(knob);
        EXPECT_EQ(layout.sliderBounds, expected.sliderBounds);
        // Only the text box moves, and only for TextBoxBelow on non-bar styles; the knob area
        // stays as the framework makes it.
        EXPECT_EQ(layout.textBoxBounds, expected.textBoxBounds.translated(0, -c.raisedBy));
    }

    // The editor's knob, in numbers: the box at (7, 65), the knob drawn in (0, 0, 95, 75).
    CustomSlider knob;
    setUpKnob(knob, 95, 95);
    const auto layout = knob.getLookAndFeel().getSliderLayout(knob);
    // The framework's box would sit at y 95 - 20 = 75, centred at x 7 from (95 - 80) / 2; raised
    // by 10, it starts at 65.
    EXPECT_EQ(layout.textBoxBounds, juce::Rectangle<int>(7, 65, 80, 20));
    EXPECT_EQ(layout.sliderBounds, juce::Rectangle<int>(0, 0, 95, 75));
    ASSERT_NE(textBox(knob), nullptr);
    // The Label itself must be placed at the layout's box, not just reported there.
    EXPECT_EQ(textBox(knob)->getBounds(), juce::Rectangle<int>(7, 65, 80, 20));
}

TEST(KnobDrawing, ArcsColoursAndDisabledAlpha)
{
    // One pixel column through the top of the arc of a 95 x 95 knob at 12 o'clock (the value
    // arc covers it): the track spans y 8.75 to 19.25, the value arc 10 to 18.
    struct Case
    {
        juce::uint32 fill;
        bool knobEnabled, parentEnabled;
        int expectedRed; // the value arc over the opaque black track
    };
    // When the knob or its parent is disabled, the fill is drawn at half alpha over the black
    // track, so red reads 128. An enabled 0x40 fill keeps its own alpha and reads 64, but once
    // disabled it still reads 128.
    const Case cases[] = {
        {0xFFFF0000u, true, true, 255},  {0xFFFF0000u, false, true, 128},
        {0xFFFF0000u, true, false, 128}, // a disabled parent disables the knob
        {0x40FF0000u, true, true, 64},   // its own alpha while enabled...
        {0x40FF0000u, false, true, 128}, // ...replaced, not scaled, while disabled
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String::toHexString(static_cast<int>(c.fill)) + " " +
                     juce::String(int(c.knobEnabled)) + juce::String(int(c.parentEnabled)));
        juce::Component parent;
        parent.setBounds(0, 0, 95, 95);
        CustomSlider knob;
        parent.addAndMakeVisible(knob);
        setUpKnob(knob, 95, 95);
        knob.setValue(50.0, juce::dontSendNotification);
        knob.setColour(juce::Slider::rotarySliderFillColourId, juce::Colour(c.fill));
        knob.setEnabled(c.knobEnabled);
        parent.setEnabled(c.parentEnabled);

        // Scale 1 keeps snapshot pixels equal to component units, so the y spans above map
        // straight onto rows.
        const auto image = knob.createComponentSnapshot(knob.getLocalBounds(), true, 1.0f);
        const auto at = [&](int y) { return image.getPixelAt(47, y); };

        EXPECT_EQ(at(7).getAlpha(), 0) << "outside the track";
        // Rows 9 and 18 lie in the track but outside the value arc's 10 to 18, so only the black
        // outline colour shows there.
        EXPECT_EQ(at(9).getARGB(), 0xFF000000u) << "track only: 2.5 thicker than the value arc";
        EXPECT_EQ(at(18).getARGB(), 0xFF000000u);
        EXPECT_EQ(at(20).getAlpha(), 0);
        // These rows are opaque in every case because the track beneath is opaque black; only red
        // changes with the fill's alpha.
        for (int y : {10, 14, 17})
        {
            EXPECT_EQ(at(y).getAlpha(), 255) << y;
            EXPECT_NEAR(at(y).getRed(), c.expectedRed, 1) << y;
            EXPECT_EQ(at(y).getGreen(), 0) << y;
        }
    }
}

TEST(KnobDrawing, ThumbIsInvisibleUnlessTheOwnerColoursIt)
{
    CustomSlider knob;
    setUpKnob(knob, 95, 95);
    knob.setValue(50.0, juce::dontSendNotification);
    knob.setColour(juce::Slider::rotarySliderFillColourId, juce::Colours::red);

    auto image = knob.createComponentSnapshot(knob.getLocalBounds(), true, 1.0f);
    // With nothing set for thumbColourId, the default thumb is transparent, so row 7, inside where
    // a thumb would be, stays empty.
    EXPECT_EQ(image.getPixelAt(47, 7).getAlpha(), 0);

    // The thumb, 16 across, centred on the top of the arc at (47.5, 14).
    knob.setColour(juce::Slider::thumbColourId, juce::Colours::blue);
    // A diameter of 2 x 8 = 16 centred at 14 spans rows 6 to 22, so rows 7 and 20 are blue and row
    // 5 is not.
    image = knob.createComponentSnapshot(knob.getLocalBounds(), true, 1.0f);
    EXPECT_EQ(image.getPixelAt(47, 7).getARGB(), 0xFF0000FFu);
    EXPECT_EQ(image.getPixelAt(47, 20).getARGB(), 0xFF0000FFu);
    EXPECT_EQ(image.getPixelAt(47, 5).getAlpha(), 0);
}

TEST(KnobText, OwnerTextChangesNothingElseUntilTheValueChanges)
{
    CustomSlider knob;
    setUpKnob(knob, 95, 95);
    knob.setValue(40.0, juce::dontSendNotification);
    CountingListener listener;
    knob.addListener(&listener);

    // This only replaces the shown text; the value of 40 and the listener count must stay as they
    // were.
    knob.setTextBoxText("-3.5 dB");
    // Posted messages are run first, so any deferred update from setTextBoxText has landed before
    // the checks.
    handlePostedMessages();
    ASSERT_NE(textBox(knob), nullptr);
    EXPECT_EQ(textBox(knob)->getText(), "-3.5 dB");
    EXPECT_EQ(knob.getValue(), 40.0);
    EXPECT_EQ(listener.calls, 0);

    // The framework's own value text comes back with the next value change.
    knob.setValue(41.0, juce::dontSendNotification);
    // With a step of 1 and no suffix, 41 shows as "41".
    EXPECT_EQ(textBox(knob)->getText(), "41");

    knob.removeListener(&listener);
}

TEST(KnobText, OwnerTextClosesAnOpenEditorAndDropsWhatWasTyped)
{
    CustomSlider knob;
    setUpKnob(knob, 95, 95);
    knob.setTextBoxIsEditable(true);
    knob.setValue(40.0, juce::dontSendNotification);
    CountingListener listener;
    knob.addListener(&listener);

    auto* box = textBox(knob);
    ASSERT_NE(box, nullptr);
    box->showEditor();
    ASSERT_NE(box->getCurrentTextEditor(), nullptr);
    // The typed text must be discarded rather than committed, since committing "99" would change
    // the value and call the listener.
    box->getCurrentTextEditor()->setText("99", false);

    knob.setTextBoxText("40 %");
    handlePostedMessages();
    EXPECT_EQ(box->getCurrentTextEditor(), nullptr);
    EXPECT_EQ(box->getText(), "40 %");
    EXPECT_EQ(knob.getValue(), 40.0);
    EXPECT_EQ(listener.calls, 0);

    knob.removeListener(&listener);
}

TEST(KnobText, KnobWithoutTextBoxIgnoresTheText)
{
    CustomSlider knob;
    setUpKnob(knob, 95, 95);
    // With NoTextBox there is no Label, so the text has nowhere to go and the value stays at the
    // range minimum of 0.
    knob.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    knob.setTextBoxText("ignored");
    EXPECT_EQ(textBox(knob), nullptr);
    EXPECT_EQ(knob.getValue(), 0.0);
}

TEST(KnobLook, ColoursOfTheLookAndFeelGiveWayToTheKnobsOwn)
{
    CustomSlider knob;
    // These defaults come from the knob's own look: a transparent thumb, text box outline and
    // background, and a black arc outline.
    EXPECT_EQ(knob.findColour(juce::Slider::thumbColourId).getARGB(), 0x00000000u);
    EXPECT_EQ(knob.findColour(juce::Slider::rotarySliderOutlineColourId).getARGB(), 0xFF000000u);
    EXPECT_EQ(knob.findColour(juce::Slider::textBoxOutlineColourId).getARGB(), 0x00000000u);
    EXPECT_EQ(knob.findColour(juce::Slider::textBoxBackgroundColourId).getARGB(), 0x00000000u);

    // A colour set on the knob itself takes precedence over the look-and-feel's.
    knob.setColour(juce::Slider::rotarySliderOutlineColourId, juce::Colours::white);
    EXPECT_EQ(knob.findColour(juce::Slider::rotarySliderOutlineColourId), juce::Colours::white);
}
