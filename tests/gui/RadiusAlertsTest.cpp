#include "tests/gui/support/AlertWatcher.h"
#include "tests/gui/support/EditorOnVirtualPorts.h"
#include "tests/support/CaseNames.h"
#include "tests/support/DeviceFrames.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const char* const radiusTitle = "Radius value NOT valid!";
const char* const micTitle = "Microphone radius value NOT valid!";

struct RadiusCase : NamedCase<>
{
    int radius;             // raw value of knob 65 before the move
    int micRadius;          // raw value of knob 66 before the move
    int moved;              // the knob the user moves
    int to;                 // where the user moves it
    int expected;           // where the moved knob ends
    const char* alertTitle; // empty: the pair was valid and no alert shows
    const char* shown;      // the moved knob's text at the end
};

// The editor's side of the radius rule: the knob put back, the alert that explains it, and what
// the device receives meanwhile.
class RadiusAlertsTest : public ::testing::TestWithParam<RadiusCase>, protected EditorOnVirtualPorts
{
protected:
    RadiusAlertsTest()
    {
        startEditor();
        openOutput();
    }

    AlertWatcher alerts;
    ModalWatchdog watchdog;
};

TEST_P(RadiusAlertsTest, KeepsTheRadiusWithinTheMicRadius)
{
    const auto& c = GetParam();
    editor->knobs[65].setValue(c.radius, juce::dontSendNotification);
    editor->knobs[66].setValue(c.micRadius, juce::dontSendNotification);

    // The alert is answered with its button once the corrected value has gone out; what the
    // device had received by then is kept.
    size_t sentWhileOpen = 0;
    alerts.readyToAnswer = [&] { return !sent().empty(); };
    alerts.beforeAnswer = [&](juce::AlertWindow&) { sentWhileOpen = sent().size(); };

    // A drag reports its value at once.
    editor->knobs[c.moved].setValue(c.to, juce::sendNotificationSync);
    handlePostedMessages();

    EXPECT_EQ(editor->knobs[c.moved].getValue(), c.expected);
    EXPECT_EQ(editor->programParams[c.moved], c.expected);
    EXPECT_EQ(shownText(editor->knobs[c.moved]), juce::String(c.shown));
    EXPECT_EQ(editor->knobs[c.moved == 65 ? 66 : 65].getValue(),
              c.moved == 65 ? c.micRadius : c.radius);

    const auto once = frames::setParam(c.moved, c.expected);
    const bool repaired = juce::String(c.alertTitle).isNotEmpty();
    if (repaired)
    {
        ASSERT_EQ(alerts.seen.size(), 1u);
        EXPECT_EQ(alerts.seen[0].title, juce::String(c.alertTitle));
        EXPECT_EQ(alerts.seen[0].message,
                  c.moved == 65 ? "Please set a radius value lower than the microphone radius."
                                : "Please set a microphone radius value greater than the radius.");
        EXPECT_EQ(alerts.seen[0].buttons, 1);
        // The corrected value went out while the alert was open, and again after it: the
        // rejected value never did.
        EXPECT_EQ(sentWhileOpen, 1u);
        EXPECT_EQ(sent(), std::vector<Bytes>({once, once}));
    }
    else
    {
        EXPECT_TRUE(alerts.seen.empty());
        EXPECT_EQ(sent(), std::vector<Bytes>{once});
    }
}

TEST_F(RadiusAlertsTest, OtherKnobsNeverShowTheAlert)
{
    // Radius far beyond a zero Mic Radius: only moving one of the pair looks at it.
    editor->knobs[65].setValue(100, juce::dontSendNotification);
    editor->knobs[66].setValue(0, juce::dontSendNotification);

    for (int param : {0, 44, 64, 67, 68})
        editor->knobs[param].setValue(7, juce::sendNotificationSync);
    handlePostedMessages();

    EXPECT_EQ(alertWindowsOnDesktop(), 0);
    EXPECT_TRUE(alerts.seen.empty());
    EXPECT_EQ(sent().size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RadiusAlertsTest,
    ::testing::Values(
        // 0.205 m shows as 0.2 m but exceeds the Mic Radius of 0.2 m: one step below it.
        RadiusCase{"RadiusAboveMicRadius", 40, 4, 65, 41, 39, radiusTitle, "0.19 m"},
        RadiusCase{"RadiusAboveZeroMicRadius", 0, 0, 65, 1, 0, radiusTitle, "0 m"},
        // 0.25 m is below a Radius of 0.26 m: one step above 0.3 m.
        RadiusCase{"MicRadiusBelowRadius", 52, 16, 66, 5, 7, micTitle, "0.35 m"},
        RadiusCase{"MicRadiusBelowLargestRadius", 100, 100, 66, 0, 11, micTitle, "0.55 m"},
        RadiusCase{"EqualValuesAreValid", 19, 2, 65, 20, 20, "", "0.1 m"},
        RadiusCase{"MicRadiusDownToEqualIsValid", 20, 9, 66, 2, 2, "", "0.1 m"}),
    CaseName());
} // namespace
