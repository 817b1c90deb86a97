/*
 * Tests the editor's version check on each new connection, driven by the firmware version and the
 * lowest editor version that the simulated device reports. The editor shows a firmware alert, an
 * editor alert or nothing. On the firmware alert, Ok opens a file dialog for a .bin image and
 * disconnects when that dialog is cancelled, while Cancel keeps the connection. Firmware alerts
 * are put on the watcher's leftOpen list so that each test answers them itself. The fixture adds a
 * watchdog, so an alert never answered fails the test instead of blocking it.
 */
#include "tests/gui/support/EditorWithDevice.h"
#include "tests/support/CaseNames.h"

#include <gmock/gmock.h>

namespace
{
const juce::String firmwareAlert("Firmware version error");
const juce::String editorAlert("Editor version error");
const juce::String firmwareMessage("  Rotary firmware is out of date!       \n  Please, update "
                                   "firmware to rel 1.04 or later.");
const juce::String
    editorMessage("  Ostrel Gyrolab is too old!      \n  Please, upgrade to the latest editor.");

// The version check of each new connection, from the device's status.
class VersionAlertsTest : public EditorWithDevice
{
protected:
    // Presses a button of the firmware alert, which waits open for the test.
    void answerFirmwareAlert(const juce::String& button)
    {
        auto* alert = modalAlert();
        ASSERT_NE(alert, nullptr);
        // The title is checked so that some other modal alert is never answered by mistake.
        ASSERT_EQ(alert->getName(), firmwareAlert);
        alert->triggerButtonClick(button);
        // Whatever the answer posted has run by the time the caller checks its effects.
        handlePostedMessages();
    }

    ModalWatchdog watchdog;
};

TEST_F(VersionAlertsTest, OldFirmwareAsksOncePerConnectionAndCancelKeepsIt)
{
    alerts.leftOpen.add(firmwareAlert);
    device.setFirmware(1, 3);
    device.setLowestEditorVersion(0);
    connectToDevice();
    // Firmware 1.03 is below the 1.04 the message asks for, while a lowest editor version of 0
    // keeps the editor alert out.
    ASSERT_TRUE(pumpUntil([&] { return alerts.count(firmwareAlert) == 1; }));
    EXPECT_EQ(alerts.seen.back().message, firmwareMessage);
    EXPECT_EQ(alerts.seen.back().buttons, 2);

    // Later statuses of the same connection, answered and handled, ask nothing more.
    ASSERT_TRUE(
        pumpUntil([&] { return device.receivedCommands(core::cmdStatusRequest).size() >= 3; }));
    // Waits until the bus thread has delivered the device's answers, then handles what their
    // arrival posted, so any second alert would already have been recorded.
    bus->waitUntilDelivered();
    handlePostedMessages();
    EXPECT_EQ(alerts.seen.size(), 1u);

    answerFirmwareAlert("Cancel");
    EXPECT_TRUE(dialogs->requests.empty());
    EXPECT_TRUE(editor->connected);
    // The label shows the major and minor set above, 1 and 3, as "rel. 1.03".
    EXPECT_EQ(editor->firmwareLabel.getText(), "rel. 1.03");
}

TEST_F(VersionAlertsTest, OkOnOldFirmwareOpensTheDialogWhoseCancelDisconnects)
{
    alerts.leftOpen.add(firmwareAlert);
    device.setFirmware(1, 3);
    connectToDevice();
    ASSERT_TRUE(pumpUntil([&] { return alerts.count(firmwareAlert) == 1; }));

    answerFirmwareAlert("Ok");
    ASSERT_EQ(dialogs->requests.size(), 1u);
    EXPECT_EQ(dialogs->requests[0].pattern, "*.bin");
    EXPECT_FALSE(editor->connected);
    EXPECT_EQ(editor->modelLabel.getText(), "DEMO VERSION");
    EXPECT_EQ(editor->firmwareLabel.getText(), "Please connect");

    // Detection connects again, and the new connection checks again.
    ASSERT_TRUE(pumpUntil([&] { return alerts.count(firmwareAlert) == 2; }));
    EXPECT_TRUE(editor->connected);
}

TEST_F(VersionAlertsTest, TheFirmwareAlertClosedByAnotherLeadsNowhere)
{
    alerts.leftOpen.add(firmwareAlert);
    device.setFirmware(1, 3);
    connectToDevice();
    ASSERT_TRUE(pumpUntil([&] { return alerts.count(firmwareAlert) == 1; }));

    // Showing another alert closes the waiting firmware alert, and closed that way it asks for no
    // file and keeps the connection.
    editor->showAlert("Other", "", "Ok", 0, {}, {}, MainComponent::ignoreAlertResult);
    handlePostedMessages();
    EXPECT_TRUE(dialogs->requests.empty());
    EXPECT_TRUE(editor->connected);

    // Nor does a value the check never posts show anything.
    const auto* shown = editor->currentAlert.getComponent();
    // Taken before the call, so a new window or a replaced current alert would show as a
    // difference.
    const int windows = alertWindowsOnDesktop();
    editor->showVersionError(2);
    EXPECT_EQ(editor->currentAlert.getComponent(), shown);
    EXPECT_EQ(alertWindowsOnDesktop(), windows);
}

// One status from the device: its firmware major and minor, the lowest editor version it accepts,
// and the alert titles expected, in order.
struct VersionCase : NamedCase<>
{
    uint8_t major;
    uint8_t minor;
    uint8_t lowestEditor;
    std::vector<juce::String> alerts;
};

class VersionCheck : public VersionAlertsTest, public ::testing::WithParamInterface<VersionCase>
{
};

TEST_P(VersionCheck, ShowsAtMostOneAlertForTheConnection)
{
    const auto& c = GetParam();
    // The test sees the firmware alert without taking its way to the file dialog.
    alerts.leftOpen.add(firmwareAlert);
    device.setFirmware(c.major, c.minor);
    device.setLowestEditorVersion(c.lowestEditor);
    connectToDevice();
    // A later status of the same connection, answered and handled, adds nothing.
    const auto asked = device.receivedCommands(core::cmdStatusRequest).size();
    ASSERT_TRUE(
        pumpUntil([&] { return device.receivedCommands(core::cmdStatusRequest).size() > asked; }));
    bus->waitUntilDelivered();
    handlePostedMessages();
    ASSERT_TRUE(pumpUntil([&] { return alerts.seen.size() >= c.alerts.size(); }));
    // One more look by the watcher at what is open now.
    pumpFor(50);

    std::vector<juce::String> titles;
    for (const auto& seen : alerts.seen)
        titles.push_back(seen.title);
    EXPECT_EQ(titles, c.alerts);
    // The text and single button are checked only for an editor alert, since the firmware alert's
    // text is covered by the tests above.
    if (!alerts.seen.empty() && alerts.seen[0].title == editorAlert)
    {
        EXPECT_EQ(alerts.seen[0].message, editorMessage);
        EXPECT_EQ(alerts.seen[0].buttons, 1);
    }
    EXPECT_TRUE(editor->connected);
    EXPECT_TRUE(dialogs->requests.empty());
}

// In BothOldFirmwareFirst, firmware 0.99 with a lowest editor version of 5 would call for both
// alerts, yet only the firmware alert is expected. In Minor100MakesFirmware200, firmware 1 with
// minor 100 and lowest editor version 1 expects no alert at all.
INSTANTIATE_TEST_SUITE_P(Statuses, VersionCheck,
                         ::testing::Values(VersionCase{"Firmware104", 1, 4, 0, {}},
                                           VersionCase{"EditorTooOld", 1, 4, 2, {editorAlert}},
                                           VersionCase{
                                               "BothOldFirmwareFirst", 0, 99, 5, {firmwareAlert}},
                                           VersionCase{"Minor100MakesFirmware200", 1, 100, 1, {}}),
                         CaseName());
} // namespace
