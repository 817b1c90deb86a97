#include "controls/CustomSlider.h"
#include "tests/gui/support/EditorOnVirtualPorts.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// Counts the repaints asked of one component (its own, and those of its children that reach it),
// and not those of its parents. The framework tells a component's cached image of each.
class RepaintCounter final : public juce::CachedComponentImage
{
public:
    // The component owns the counter from now on.
    static RepaintCounter& attachTo(juce::Component& component)
    {
        auto* counter = new RepaintCounter();
        component.setCachedComponentImage(counter);
        counter->repaints = 0; // the framework repaints a component that gets a cached image
        return *counter;
    }

    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++repaints;
        return true;
    }
    bool invalidate(const juce::Rectangle<int>&) override
    {
        ++repaints;
        return true;
    }
    void releaseResources() override {}

    int repaints = 0;
};

// Counts the value changes a knob reports to its listeners while it lives.
struct CountingChanges final : juce::Slider::Listener
{
    explicit CountingChanges(juce::Slider& s) : slider(s) { slider.addListener(this); }
    ~CountingChanges() override { slider.removeListener(this); }
    void sliderValueChanged(juce::Slider*) override { ++calls; }

    juce::Slider& slider;
    int calls = 0;
};

// One knob as the editor sets it up, and how often its owner's text was made.
class KnobTextTest : public ::testing::Test
{
protected:
    KnobTextTest()
    {
        knob.setSliderStyle(juce::Slider::RotaryVerticalDrag);
        knob.setTextBoxStyle(juce::Slider::TextBoxBelow, true, 80, 20);
        knob.setRange(0.0, 100.0, 1.0);
        knob.setBounds(0, 0, 95, 95);
        knob.setVisible(true);
    }

    std::function<juce::String()> maker(const juce::String& text)
    {
        return [this, text]
        {
            ++textsMade;
            return text;
        };
    }

    CustomSlider knob;
    RepaintCounter& painted = RepaintCounter::attachTo(knob);
    int textsMade = 0;
};

TEST_F(KnobTextTest, OwnerTextThatIsShownAlreadyIsNotRepainted)
{
    knob.setTextBoxText("1000 Hz");
    EXPECT_GT(painted.repaints, 0);

    painted.repaints = 0;
    knob.setTextBoxText("1000 Hz");
    EXPECT_EQ(painted.repaints, 0);

    knob.setTextBoxText("990 Hz");
    EXPECT_GT(painted.repaints, 0);
    EXPECT_EQ(shownText(knob), "990 Hz");
}

TEST_F(KnobTextTest, ANewValueShowsTheOwnersTextAndIsRepainted)
{
    CountingChanges changes(knob);
    knob.setValueAndText(40.0, juce::sendNotification, maker("40 owner"));
    handlePostedMessages();

    EXPECT_EQ(knob.getValue(), 40.0);
    EXPECT_EQ(shownText(knob), "40 owner");
    EXPECT_GT(painted.repaints, 0);
    EXPECT_EQ(textsMade, 1);
    EXPECT_EQ(changes.calls, 1);
    EXPECT_TRUE(knob.showsOwnerText());

    // The owner's text is not left in place: the next change shows the framework's own again.
    knob.setValue(41.0, juce::dontSendNotification);
    EXPECT_EQ(shownText(knob), "41");
    EXPECT_FALSE(knob.showsOwnerText());
}

TEST_F(KnobTextTest, AnUnchangedValueAndTextLeaveTheKnobAlone)
{
    knob.setValueAndText(40.0, juce::dontSendNotification, maker("40 owner"));
    textsMade = 0;
    painted.repaints = 0;
    CountingChanges changes(knob);

    knob.setValueAndText(40.0, juce::sendNotification, maker("never made"));
    handlePostedMessages();

    EXPECT_EQ(painted.repaints, 0);
    EXPECT_EQ(textsMade, 0);
    EXPECT_EQ(shownText(knob), "40 owner");
    EXPECT_EQ(changes.calls, 0);
}

TEST_F(KnobTextTest, AnUnchangedValueGetsTheOwnersTextBackAfterTheFrameworkWroteItsOwn)
{
    knob.setValueAndText(40.0, juce::dontSendNotification, maker("40 owner"));
    // A new range makes the framework write its own number; the value stays.
    knob.setRange(0.0, 79.0, 1.0);
    ASSERT_EQ(shownText(knob), "40");

    knob.setValueAndText(40.0, juce::dontSendNotification, maker("40 new table"));
    EXPECT_EQ(shownText(knob), "40 new table");
    EXPECT_EQ(textsMade, 2);
}

// With the owner's text function the box shows the owner's text wherever the framework writes
// it: a listener already finds it there, so the framework's number never went in first.
TEST_F(KnobTextTest, TheOwnersFunctionGivesTheTextOfEveryNewValueAndRange)
{
    knob.setValueTextFunction([](double value) { return juce::String(value * 10.0) + " Hz"; });
    juce::StringArray shownToListeners;
    knob.onValueChange = [&] { shownToListeners.add(shownText(knob)); };

    knob.setValue(40.0, juce::sendNotificationSync);
    EXPECT_EQ(shownToListeners, juce::StringArray{"400 Hz"});
    EXPECT_TRUE(knob.showsOwnerText());

    // A narrower range limits the value, and the box takes the owner's text for it.
    knob.setRange(0.0, 30.0, 1.0);
    EXPECT_EQ(shownText(knob), "300 Hz");

    // The framework's number only when asked for, and no listener hears of it.
    knob.setValueShowingNumber(5.0);
    EXPECT_EQ(shownText(knob), "5");
    EXPECT_FALSE(knob.showsOwnerText());
    EXPECT_EQ(shownToListeners.size(), 1);

    knob.setValue(6.0, juce::dontSendNotification);
    EXPECT_EQ(shownText(knob), "60 Hz");
}

// The editor's refresh: a knob whose byte changed shows its new text and is repainted; the
// others are left alone.
class KnobRefreshTest : public ::testing::Test, protected EditorOnVirtualPorts
{
};

TEST_F(KnobRefreshTest, OnlyKnobsWhoseByteChangedAreRepainted)
{
    auto& editor = startEditor();
    auto& changed = RepaintCounter::attachTo(editor.knobs[5]);
    auto& unchanged = RepaintCounter::attachTo(editor.knobs[4]);
    const auto unchangedText = shownText(editor.knobs[4]);

    editor.programParams[5] = 64;
    editor.refreshControls(juce::dontSendNotification);

    EXPECT_EQ(editor.knobs[5].getValue(), 64.0);
    EXPECT_EQ(shownText(editor.knobs[5]), "1000 Hz");
    EXPECT_GT(changed.repaints, 0);
    EXPECT_EQ(shownText(editor.knobs[4]), unchangedText);
    EXPECT_EQ(unchanged.repaints, 0);

    // Once the framework wrote its own number (a new range), the same byte gets its text back.
    editor.knobs[4].setRange(0.0, 100.0, 1.0);
    editor.refreshControls(juce::dontSendNotification);
    EXPECT_EQ(shownText(editor.knobs[4]), unchangedText);
}
} // namespace
