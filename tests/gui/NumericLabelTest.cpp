/*
 * Tests NumericLabel, a label that holds a number within a range and shows it with a suffix. Plain
 * tests use a bare field to check snapping and clamping, decimal places and the plus sign, when
 * listeners are told, and how typed text is read. The EditedField fixture puts the field on a
 * desktop window and feeds mouse and key events through the window's peer. That way, opening the
 * text editor, typing, and committing with Return, a click elsewhere or Escape follow a user's
 * path. A run is repeated when another window takes the keyboard focus in mid-edit.
 */
#include "controls/NumericLabel.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// Each labelTextChanged call is one change notification, which the tests count.
struct CountingListener final : juce::Label::Listener
{
    void labelTextChanged(juce::Label*) override { ++calls; }
    int calls = 0;
};

// A SYSTEM-page controller field as the editor sets it up, on a window of its own next to
// another component to click on.
class EditedField : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // elsewhere covers the right half of the window (x 150 to 300), and the field sits at
        // 10,10 in the left half, so a click at elsewhere's centre never lands on the field.
        window.setBounds(50, 50, 300, 100);
        window.addAndMakeVisible(field);
        window.addAndMakeVisible(elsewhere);
        elsewhere.setBounds(150, 0, 150, 100);

        field.setText("0 CC", juce::dontSendNotification);
        field.setFont(juce::Font(20.0f));
        field.setBounds(10, 10, 100, 30);
        field.setJustificationType(juce::Justification::centred);
        // JUCE's order: edit on a single click, not on a double click, and losing focus keeps the
        // typed text. The last flag is why a click elsewhere commits the number.
        field.setEditable(true, false, false);
        field.setRange(0.0, 127.0, 1.0);
        field.setTextValueSuffix(" CC");
        field.addListener(&listener);
        // No notification, so setup adds no listener call. The text then reads "64 CC", the text
        // the editor tests expect to find selected.
        field.setValue(64.0, juce::dontSendNotification);
        field.updateText();

        // Only a component on the desktop has a peer, and every mouse and key event below is
        // injected through it. The pump gives the window time to appear.
        window.addToDesktop(0);
        window.setVisible(true);
        peer = window.getPeer();
        ASSERT_NE(peer, nullptr);
        pumpFor(50);
    }

    // listener is declared after field and so is destroyed first; removing it here leaves the
    // field holding no pointer to it.
    void TearDown() override { field.removeListener(&listener); }

    // Positions are in the window's coordinates, which are the peer's because the window is
    // top-level, so the bounds of its direct children can be passed in as they are.
    void mouseClick(juce::Point<float> position)
    {
        const auto now = juce::Time::currentTimeMillis();
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position,
                               juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                               juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, now);
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position,
                               juce::ModifierKeys(), juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, now + 20);
        pumpFor(30);
    }

    // Opens the field's text editor with a click, as the user does.
    juce::TextEditor* openEditor()
    {
        mouseClick(field.getBounds().getCentre().toFloat());
        // Waits for keyboard focus as well as the editor, because keys sent before it has focus go
        // elsewhere. If the wait runs out, the result may be null or unfocused, and callers treat
        // that as a failed attempt.
        pumpUntil(
            [&]
            {
                return field.getCurrentTextEditor() != nullptr &&
                       field.getCurrentTextEditor()->hasKeyboardFocus(false);
            });
        return field.getCurrentTextEditor();
    }

    void type(const juce::String& keys)
    {
        // Each character goes in as both key code and text character.
        for (auto c : keys)
            peer->handleKeyPress(static_cast<int>(c), c);
        pumpFor(10);
    }

    void press(int keyCode)
    {
        peer->handleKeyPress(keyCode, 0);
        pumpFor(10);
    }

    // Other tests on the same display may take the keyboard focus at any moment, which ends
    // the edit early just as it would for a user, or sends the keys elsewhere. A run whose
    // editor closed or lost the keyboard before the test pressed a key to close it (steps
    // returns false) is repeated.
    template <typename Steps> void withFocusRetries(Steps steps)
    {
        // At most five attempts. Each attempt sets the field's value again itself, because a
        // failed one can leave a changed value behind.
        for (int attempt = 0; attempt < 5; ++attempt)
            if (steps())
                return;
        ADD_FAILURE() << "the keyboard focus was taken away on every attempt";
    }

    // The editor is open and still has the keyboard: keys typed now reach it.
    bool stillEditing() const
    {
        const auto* editor = field.getCurrentTextEditor();
        return editor != nullptr && editor->hasKeyboardFocus(false);
    }

    bool editorClosed()
    {
        // True once the text editor is gone, false if the pump gives up first.
        return pumpUntil([&] { return field.getCurrentTextEditor() == nullptr; });
    }

    juce::Component window;
    NumericLabel field;
    juce::Component elsewhere;
    CountingListener listener;
    juce::ComponentPeer* peer = nullptr;
};
} // namespace

// A new field shows nothing until something renders its text. Neither default range values nor an
// unchanged value of 0 do so, but setting a suffix renders "0 CC".
TEST(NumericField, StartsEmptyAndShowsItsNumberOnceUpdated)
{
    NumericLabel field;
    EXPECT_EQ(field.getText(), "");
    EXPECT_EQ(field.getValue(), 0.0);

    field.setRange(0.0, 100.0, 1.0); // the defaults: nothing changes
    EXPECT_EQ(field.getText(), "");
    field.setRange(0.0, 127.0, 1.0); // the value stays 0, so the text stays as it was
    EXPECT_EQ(field.getValue(), 0.0);
    EXPECT_EQ(field.getText(), "");

    field.setTextValueSuffix(" CC");
    EXPECT_EQ(field.getText(), "0 CC");
}

TEST(NumericField, SnapsThenClamps)
{
    struct Case
    {
        double minimum, maximum, interval, input, expected;
    };
    // Snapping comes before clamping, so an off-grid maximum is reached only by clamping. With
    // interval 3, 10 snaps down to 9, while 11 snaps up to 12 and is then clamped to 10.
    const Case cases[] = {
        {0, 127, 1, 63.4, 63},    {0, 127, 1, 63.5, 64},  {0, 127, 1, -5, 0},
        {0, 127, 1, 200, 127},    {0, 10, 3, 10, 9},      {0, 10, 3, 11, 10}, // off-grid maximum
        {-10, 10, 1, -10.4, -10}, {0, 10, 0, 3.21, 3.21}, // no interval: no snapping
        {5, 5, 1, 9, 5},                                  // an empty range holds its minimum
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.input) + " in " + juce::String(c.minimum) + ".." +
                     juce::String(c.maximum) + " / " + juce::String(c.interval));
        NumericLabel field;
        field.setRange(c.minimum, c.maximum, c.interval);
        field.setValue(c.input, juce::dontSendNotification);
        EXPECT_DOUBLE_EQ(field.getValue(), c.expected);
    }
}

TEST(NumericField, TextHasDecimalPlacesFromTheIntervalSuffixAndPlusSign)
{
    struct Case
    {
        double minimum, interval, value;
        const char* expected;
    };
    // The number of decimal places follows the interval's fractional digits: 0.25 gives two and
    // 0.125 gives three. A zero interval gives seven, while 1e-9 and intervals of 1 or more give
    // none. A plus sign appears here only when the minimum is negative and the value is above
    // zero.
    const Case cases[] = {
        {0, 1, 20, "20 dB"},         {0, 0.5, 20, "20.0 dB"},     {0, 0.1, 20, "20.0 dB"},
        {0, 0.25, 20, "20.00 dB"},   {0, 0.01, 20, "20.00 dB"},   {0, 0.125, 20, "20.000 dB"},
        {0, 0.001, 20, "20.000 dB"}, {0, 0, 20, "20.0000000 dB"}, {0, 10, 20, "20 dB"},
        {0, 1e-9, 20, "20 dB"},      {0, 0.01, 1.5, "1.50 dB"},   {0, 0, 2.5, "2.5000000 dB"},
        {-10, 1, 5, "+5 dB"},        {-10, 1, 0, "0 dB"},         {-10, 1, -3, "-3 dB"},
        {0, 0.5, 2.5, "2.5 dB"},     {0, 1, 0, "0 dB"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.interval) + ": " + c.expected);
        NumericLabel field;
        field.setRange(c.minimum, 100.0, c.interval);
        field.setTextValueSuffix(" dB");
        field.setValue(c.value, juce::dontSendNotification);
        field.updateText();
        EXPECT_EQ(field.getText(), c.expected);
    }

    // Without decimal places a half goes to the even neighbour. A negative interval snaps
    // nothing and gives no decimal places.
    for (const auto& [value, text] : {std::pair{2.5, "2 dB"}, std::pair{3.5, "4 dB"}})
    {
        NumericLabel field;
        field.setRange(0.0, 100.0, -1.0);
        field.setTextValueSuffix(" dB");
        field.setValue(value, juce::dontSendNotification);
        // The value keeps its half; only the text rounds it.
        EXPECT_EQ(field.getValue(), value);
        EXPECT_EQ(field.getText(), text);
    }
}

TEST(NumericField, ListenersHearOfRealChangesOnlyAndAtOnce)
{
    NumericLabel field;
    field.setRange(0.0, 127.0, 1.0);
    field.setTextValueSuffix(" CC");
    CountingListener listener;
    field.addListener(&listener);

    field.setValue(10.0, juce::sendNotification);
    EXPECT_EQ(listener.calls, 1); // synchronously, before setValue returns
    EXPECT_EQ(field.getText(), "10 CC");

    field.setValue(20.0, juce::dontSendNotification);
    EXPECT_EQ(listener.calls, 1);
    field.setValue(30.0, juce::sendNotificationAsync); // told at once all the same
    EXPECT_EQ(listener.calls, 2);
    field.setValue(20.0, juce::dontSendNotification);

    // The value already held, after snapping: neither the text nor a listener is touched.
    field.setText("stale", juce::dontSendNotification);
    field.setValue(20.2, juce::sendNotification);
    field.setValue(20.0, juce::sendNotificationAsync);
    // Any notification queued by the async call would arrive during the pump, so the unchanged
    // count shows none was queued.
    pumpFor(30);
    EXPECT_EQ(listener.calls, 2);
    EXPECT_EQ(field.getText(), "stale");

    // An equal suffix changes nothing either.
    field.setTextValueSuffix(" CC");
    EXPECT_EQ(field.getText(), "stale");
    field.removeListener(&listener);
}

TEST(NumericField, ReadsTypedText)
{
    NumericLabel field;
    field.setRange(-100.0, 127.0, 1.0);
    field.setTextValueSuffix(" CC");
    struct Case
    {
        const char* text;
        double expected;
    };
    // Reading skips leading spaces and plus signs, takes an optional minus and a decimal number,
    // and stops at the first other character. So "1-2" gives 1 and "3,5" gives 3, while text with
    // no digits, or a lone minus, gives 0.
    const Case cases[] = {
        {"64 CC", 64},     {"  64 CC", 64}, {"+ +5 CC", 5}, {"+5", 5},  {"-7", -7},
        {"12.5 CC", 12.5}, {"1-2", 1},      {"3,5", 3},     {"", 0},    {"abc", 0},
        {"CC", 0},         {" CC", 0},      {"-", 0},       {"5 C", 5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(field.getValueFromText(c.text), c.expected) << '"' << c.text << '"';
}

TEST_F(EditedField, ReturnTakesTheTypedNumberOver)
{
    struct Case
    {
        const char* keys; // typed over the selected text
        bool clearFirst;
        double expected;
        int calls;
    };
    // The typed keys replace the selected "64 CC". Return on the untouched text reads 64 again and
    // calls no listener. An emptied editor reads 0, which counts as a change. Typed numbers are
    // clamped to 0..127, so 200 becomes 127 and -5 becomes 0.
    const Case cases[] = {
        {"100", false, 100, 1}, {"", false, 64, 0}, // Return on "64 CC" itself
        {"", true, 0, 1},                           // an emptied editor reads 0
        {"200", false, 127, 1}, {"1-2", false, 1, 1}, {"-5", false, 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.keys) + (c.clearFirst ? " after clearing" : ""));
        withFocusRetries(
            [&]
            {
                field.setValue(64.0, juce::dontSendNotification);
                listener.calls = 0;

                auto* editor = openEditor();
                if (editor == nullptr)
                    return false;
                EXPECT_EQ(editor->getText(), "64 CC");
                EXPECT_EQ(editor->getHighlightedRegion(), juce::Range<int>(0, 5));
                EXPECT_EQ(editor->getBorder(), juce::BorderSize<int>(0));
                EXPECT_EQ(editor->getLeftIndent(), 4);
                EXPECT_EQ(editor->getTopIndent(), 2);

                if (c.clearFirst)
                    press(juce::KeyPress::backspaceKey);
                type(c.keys);
                // If focus went away while typing, the keys may have landed elsewhere, so the
                // attempt is retried rather than judged.
                if (!stillEditing())
                    return false;
                press(juce::KeyPress::returnKey);

                EXPECT_TRUE(editorClosed());
                EXPECT_EQ(field.getValue(), c.expected);
                EXPECT_EQ(field.getText(), juce::String(static_cast<int>(c.expected)) + " CC");
                EXPECT_EQ(listener.calls, c.calls);
                return true;
            });
    }
}

TEST_F(EditedField, OnlyDigitsAndMinusUpToOneMoreThanTheMaximumsLength)
{
    withFocusRetries(
        [&]
        {
            field.setValue(64.0, juce::dontSendNotification);
            auto* editor = openEditor();
            if (editor == nullptr)
                return false;
            type("12345");
            if (!stillEditing())
                return false;
            // The maximum, 127, has three characters, so four are allowed and the fifth key is
            // dropped.
            EXPECT_EQ(editor->getText(), "1234");

            press(juce::KeyPress::backspaceKey);
            press(juce::KeyPress::backspaceKey);
            type("a+.,x ");
            if (!stillEditing())
                return false;
            EXPECT_EQ(editor->getText(), "12");
            type("-");
            if (!stillEditing())
                return false;
            // A minus is accepted even after digits; "12-" reads as 12 on Return.
            EXPECT_EQ(editor->getText(), "12-");

            press(juce::KeyPress::returnKey);
            EXPECT_TRUE(editorClosed());
            EXPECT_EQ(field.getValue(), 12.0);
            return true;
        });
}

TEST_F(EditedField, ClickingElsewhereTakesTheNumberOver)
{
    withFocusRetries(
        [&]
        {
            field.setValue(64.0, juce::dontSendNotification);
            listener.calls = 0;
            if (openEditor() == nullptr)
                return false;
            type("42");
            if (!stillEditing())
                return false;
            // The click takes focus from the editor, and since losing focus keeps changes, 42 is
            // taken over with exactly one notification.
            mouseClick(elsewhere.getBounds().getCentre().toFloat());
            EXPECT_TRUE(editorClosed());
            EXPECT_EQ(field.getValue(), 42.0);
            EXPECT_EQ(field.getText(), "42 CC");
            EXPECT_EQ(listener.calls, 1);
            return true;
        });
}

TEST_F(EditedField, EscapeKeepsValueAndText)
{
    withFocusRetries(
        [&]
        {
            field.setValue(42.0, juce::dontSendNotification);
            listener.calls = 0;
            if (openEditor() == nullptr)
                return false;
            type("7");
            if (!stillEditing())
                return false;
            // Escape throws the typed 7 away: the value, the text and the listener count are as
            // they were before the editor opened.
            press(juce::KeyPress::escapeKey);
            EXPECT_TRUE(editorClosed());
            EXPECT_EQ(field.getValue(), 42.0);
            EXPECT_EQ(field.getText(), "42 CC");
            EXPECT_EQ(listener.calls, 0);
            return true;
        });
}
