/*
 * Checks that the editor builds one rotary knob and caption per row of core::knobTable: on the
 * row's page, with the row's bounds, range, default, colour and descriptor. Parameters without a
 * row are left unbuilt, and a rebuild restores the layout without adding children or listeners
 * twice. Values are followed both ways. A moved knob stores its byte in programParams and sends a
 * set-parameter frame when an output is open. refreshControls pushes the stored bytes into the
 * knobs and reports only the knobs whose value changed. The fixture constructor starts a fresh
 * editor for each test; sent() returns the frames written to the virtual output.
 */
#include "core/KnobTable.h"
#include "tests/gui/support/EditorOnVirtualPorts.h"
#include "tests/support/DeviceFrames.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Counts the value changes a slider reports, next to the editor->
struct ChangeCounter final : juce::Slider::Listener
{
    // Counts every value change the slider reports to its listeners.
    void sliderValueChanged(juce::Slider*) override { ++count; }
    int count = 0;
};

class KnobsTest : public ::testing::Test, protected EditorOnVirtualPorts
{
protected:
    KnobsTest() { startEditor(); }
};

TEST_F(KnobsTest, EveryKnobStandsOnItsPageAsTheTableSays)
{
    for (const auto& row : core::knobTable)
    {
        SCOPED_TRACE(int(row.param));
        const auto& knob = editor->knobs[row.param];
        const auto& d = editor->paramDescriptors[row.param];

        EXPECT_EQ(knob.getParentComponent(), &editor->pages[row.page]);
        // Every knob is 95 x 95 at the row's position, with an 80 x 20 read-only text box below
        // and 0xFFD1D1D1 text.
        EXPECT_EQ(knob.getBounds(), juce::Rectangle<int>(row.x, row.y, 95, 95));
        EXPECT_EQ(knob.getMinimum(), 0.0);
        EXPECT_EQ(knob.getMaximum(), row.maxValue);
        EXPECT_EQ(knob.getInterval(), 1.0);
        EXPECT_EQ(knob.getDoubleClickReturnValue(), row.defaultValue);
        EXPECT_TRUE(knob.isDoubleClickReturnEnabled());
        EXPECT_EQ(knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ(knob.getTextBoxPosition(), juce::Slider::TextBoxBelow);
        EXPECT_FALSE(knob.isTextBoxEditable());
        EXPECT_EQ(knob.getTextBoxWidth(), 80);
        EXPECT_EQ(knob.getTextBoxHeight(), 20);
        EXPECT_EQ(knob.findColour(juce::Slider::rotarySliderFillColourId).getARGB(),
                  core::knobFillColours[static_cast<int>(row.colour)]);
        EXPECT_EQ(knob.findColour(juce::Slider::textBoxTextColourId).getARGB(), 0xFFD1D1D1u);

        EXPECT_EQ(d.paramIndex, row.param);
        EXPECT_EQ(d.displayTable, row.table);
        EXPECT_EQ(d.page, &editor->pages[row.page]);
        EXPECT_EQ(d.captionLabel, &editor->knobCaptions[row.param]);

        const auto& caption = editor->knobCaptions[row.param];
        EXPECT_EQ(caption.getText(), juce::String(row.caption));
        EXPECT_EQ(caption.getParentComponent(), &editor->pages[row.page]);
        EXPECT_EQ(caption.getAttachedComponent(), &knob);
        EXPECT_EQ(caption.getFont().getHeight(), 20.0f);
        EXPECT_EQ(caption.findColour(juce::Label::textColourId).getARGB(), 0xFFD1D1D1u);
    }
}

TEST_F(KnobsTest, SpotChecksOfTheBuiltKnobs)
{
    // Literal values rather than values read from the table, so a change to both the table and the
    // build still fails here.
    EXPECT_EQ(editor->knobs[5].getBounds(), juce::Rectangle<int>(463, 215, 95, 95));
    EXPECT_EQ(editor->knobs[5].getParentComponent(), &editor->pages[mainPage]);
    EXPECT_EQ(editor->knobCaptions[65].getText(), "Radius");
    EXPECT_EQ(editor->knobs[65].getParentComponent(), &editor->pages[rotaryPage]);
    EXPECT_EQ(editor->knobs[65].getDoubleClickReturnValue(), 52.0);
    EXPECT_EQ(editor->knobs[56].getMaximum(), 20.0);
    EXPECT_EQ(editor->knobs[56].getParentComponent(), &editor->pages[eqPage]);
    EXPECT_EQ(juce::String(editor->paramDescriptors[74].suffix), ":1");
    EXPECT_EQ(editor->paramDescriptors[2].numDecimalPlaces, 1);
    EXPECT_EQ(editor->knobs[36].findColour(juce::Slider::rotarySliderFillColourId).getARGB(),
              0xFFB300B3u);
}

TEST_F(KnobsTest, CaptionsOfOneAndTwoLinesSitAboveTheirKnobs)
{
    // One line: as wide as the knob, directly above it.
    const auto one = editor->knobCaptions[8].getBounds();
    // Knob 8's single-line caption spans x 15 to 110 and ends at y 220.
    EXPECT_EQ(one.getX(), 15);
    EXPECT_EQ(one.getWidth(), 95);
    EXPECT_EQ(one.getBottom(), 220);
    EXPECT_EQ(editor->knobCaptions[8].getJustificationType(), juce::Justification::centred);

    // Two lines: 95 x 40, top-centred, 10 px above where one line would start.
    const auto two = editor->knobCaptions[0].getBounds();
    // For knob 0, x is 771 and y is 215 minus the one-line caption's height minus 10.
    EXPECT_EQ(two, juce::Rectangle<int>(771, 215 - one.getHeight() - 10, 95, 40));
    EXPECT_EQ(editor->knobCaptions[0].getJustificationType(), juce::Justification::centredTop);
}

TEST_F(KnobsTest, ParametersWithoutAKnobAreNeverSetUp)
{
    for (int param : {52, 69, 70, 72, 73, 75, 76, 77, 78, 79, 82, 84, 86, 87})
    {
        SCOPED_TRACE(param);
        // A parameter without a row has no parent, no display table, and bounds[2] left at 0.
        EXPECT_EQ(editor->knobs[param].getParentComponent(), nullptr);
        EXPECT_EQ(editor->knobCaptions[param].getParentComponent(), nullptr);
        EXPECT_EQ(editor->paramDescriptors[param].displayTable, nullptr);
        EXPECT_EQ(editor->paramDescriptors[param].bounds[2], 0);
    }
}

TEST_F(KnobsTest, ABuildRestoresVisibilityAndAddsNothingTwice)
{
    // What a model layout might leave behind.
    for (int param : {0, 49, 50, 54, 71, 74})
        editor->knobs[param].setVisible(false);
    for (int param : {80, 81, 83, 85})
        editor->knobs[param].setVisible(true);
    editor->knobs[29].setBounds(1, 2, 95, 95);
    const int childrenBefore = editor->pages[mainPage].getNumChildComponents();

    editor->buildControls();

    for (int param : {0, 49, 50, 54, 71, 74})
    {
        EXPECT_TRUE(editor->knobs[param].isVisible()) << param;
        EXPECT_TRUE(editor->knobCaptions[param].isVisible()) << param;
    }
    for (int param : {80, 81, 83, 85})
    {
        EXPECT_FALSE(editor->knobs[param].isVisible()) << param;
        EXPECT_FALSE(editor->knobCaptions[param].isVisible()) << param;
    }
    // Knob 29 returns to the table's 726, 355.
    EXPECT_EQ(editor->knobs[29].getBounds(), juce::Rectangle<int>(726, 355, 95, 95));
    // An unchanged child count shows that the rebuild added no knob or caption a second time.
    EXPECT_EQ(editor->pages[mainPage].getNumChildComponents(), childrenBefore);

    // One value change still reaches the editor once.
    openOutput();
    editor->knobs[7].setValue(9, juce::sendNotificationSync);
    // Exactly one frame shows that the rebuild did not attach a second listener.
    EXPECT_EQ(sent(), std::vector<Bytes>{frames::setParam(7, 9)});
}

TEST_F(KnobsTest, AByteAboveTheKnobsMaximumAtBuildShowsTheMaximumAndStays)
{
    openOutput();
    ChangeCounter counter;
    editor->knobs[74].addListener(&counter);
    // The byte 100 is above the ratio knob's maximum of 9.
    editor->programParams[74] = 100; // ratio knob: 0 to 9

    editor->buildControls();
    handlePostedMessages();

    EXPECT_EQ(editor->knobs[74].getValue(), 9.0);
    EXPECT_EQ(editor->programParams[74], 100);
    // The knob clamps to 9 for display but reports no change, sends nothing and leaves the byte at
    // 100.
    EXPECT_EQ(counter.count, 0);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(editor->knobValueText(74, 100), "10:1");
    // The text comes from the stored byte, so 100 reads "10:1" even though the knob stands at 9.
    EXPECT_EQ(shownText(editor->knobs[74]), "10:1");
    editor->knobs[74].removeListener(&counter);
}

TEST_F(KnobsTest, MovingAKnobStoresSendsAndTellsTheValue)
{
    openOutput();

    editor->knobs[5].setValue(64, juce::sendNotification);
    // sendNotification is asynchronous, so the test waits until the frame has gone out.
    ASSERT_TRUE(pumpUntil([&] { return !sent().empty(); }));

    EXPECT_EQ(editor->programParams[5], 64);
    EXPECT_EQ(sent(), std::vector<Bytes>{frames::setParam(5, 64)});
    // Byte 64 on knob 5 reads "1000 Hz".
    EXPECT_EQ(shownText(editor->knobs[5]), "1000 Hz");
}

TEST_F(KnobsTest, WithoutAnOutputAnEditIsStoredAndNothingIsSent)
{
    editor->knobs[5].setValue(64, juce::sendNotificationSync);

    EXPECT_EQ(editor->programParams[5], 64);
    // With no output open, the edit is still stored and its text still shown.
    EXPECT_EQ(editor->midiOutput, nullptr);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(shownText(editor->knobs[5]), "1000 Hz");
}

TEST_F(KnobsTest, ADoubleClickSetsTheDefault)
{
    openOutput();
    auto& knob = editor->knobs[51];
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::Point<float> centre(47.0f, 47.0f);
    const auto now = juce::Time::getCurrentTime();
    // A two-click event at about the centre of the 95 x 95 knob, from the desktop's main mouse
    // source.
    const juce::MouseEvent click(source, centre, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &knob, &knob,
                                 now, centre, now, 2, false);

    knob.mouseDoubleClick(click);

    // Knob 51's default is 127, which reads "100 %".
    EXPECT_EQ(editor->programParams[51], 127);
    EXPECT_EQ(sent(), std::vector<Bytes>{frames::setParam(51, 127)});
    EXPECT_EQ(shownText(knob), "100 %");
}

TEST_F(KnobsTest, RefreshWithNotificationReportsOnlyTheChangedKnobs)
{
    openOutput();
    editor->programParams[3] = 10;
    // Byte 250 on parameter 44 is above its knob's maximum of 100.
    editor->programParams[44] = 250; // above the knob's 100: the knob reports its limit

    editor->refreshControls(juce::sendNotification);
    ASSERT_TRUE(pumpUntil([&] { return sent().size() >= 2; }));
    handlePostedMessages();

    EXPECT_EQ(sent(), (std::vector<Bytes>{frames::setParam(3, 10), frames::setParam(44, 100)}));
    // The clamped value is both sent and stored back, which differs from a build without
    // notification.
    EXPECT_EQ(editor->programParams[44], 100);

    clearSent();
    editor->refreshControls(juce::sendNotification);
    handlePostedMessages();
    // A second refresh with the same bytes changes no knob, so nothing is sent.
    EXPECT_TRUE(sent().empty());
}

TEST_F(KnobsTest, RefreshWithoutNotificationSendsNothing)
{
    openOutput();
    editor->programParams[3] = 10;

    editor->refreshControls(juce::dontSendNotification);
    handlePostedMessages();

    EXPECT_EQ(editor->knobs[3].getValue(), 10.0);
    // Byte 10 on knob 3 reads "-10.13 dB".
    EXPECT_EQ(shownText(editor->knobs[3]), "-10.13 dB");
    EXPECT_TRUE(sent().empty());
}

// Disconnected, the knobs fall back to their minimum and show the framework's own number for it,
// decimals and all, until the next refresh gives them their bytes' texts again.
TEST_F(KnobsTest, DisconnectedKnobsShowTheFrameworksNumberUntilTheNextRefresh)
{
    editor->programParams[3] = 100;
    editor->programParams[5] = 100;
    editor->refreshControls(juce::dontSendNotification);

    editor->setDisconnectedState();
    EXPECT_EQ(shownText(editor->knobs[5]), "0");
    EXPECT_EQ(shownText(editor->knobs[3]), "0.00");
    // Disconnecting moves the knobs, not the bytes: knob 5 shows "0", knob 3 shows "0.00" with its
    // decimals, and the byte stays 100.
    EXPECT_EQ(editor->programParams[5], 100);

    editor->refreshControls(juce::dontSendNotification);
    // The refresh gives each knob its byte's text again.
    EXPECT_EQ(shownText(editor->knobs[5]), editor->knobValueText(5, 100));
    EXPECT_EQ(shownText(editor->knobs[3]), editor->knobValueText(3, 100));
}

TEST_F(KnobsTest, AtStartEveryKnobShowsItsBytesText)
{
    for (const auto& row : core::knobTable)
        EXPECT_EQ(shownText(editor->knobs[row.param]),
                  editor->knobValueText(row.param, editor->programParams[row.param]))
            << int(row.param);

    // Literal texts for the start-up bytes, so the check does not rest only on knobValueText
    // agreeing with itself.
    EXPECT_EQ(shownText(editor->knobs[3]), "-12 dB");
    EXPECT_EQ(shownText(editor->knobs[5]), "200 Hz");
    EXPECT_EQ(shownText(editor->knobs[2]), "0.5");
    EXPECT_EQ(shownText(editor->knobs[54]), "-30 dB");
    EXPECT_EQ(shownText(editor->knobs[36]), "360 rpm");
}
} // namespace
