#include "core/DeviceProtocol.h"
#include "core/ParameterModel.h"
#include "tests/gui/support/EditorWithDevice.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FirmwareFiles.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// How the editor comes to (re)connect to the device.
enum class Connection
{
    firstAfterStartUp,
    connectClickedOffAndOn,
    linkTimeoutThenDetection,
    endOfFirmwareUpload
};

struct ModeCase : NamedCase<std::string>
{
    // The device's system parameter 2: 0 PRESET, 1 MANUAL.
    uint8_t deviceMode;
    Connection connection;
};

std::vector<ModeCase> modeCases()
{
    const std::pair<const char*, uint8_t> modes[] = {{"Preset", 0}, {"Manual", 1}};
    const std::pair<const char*, Connection> connections[] = {
        {"FirstConnect", Connection::firstAfterStartUp},
        {"ConnectClickedOffAndOn", Connection::connectClickedOffAndOn},
        {"LinkTimeoutThenDetection", Connection::linkTimeoutThenDetection},
        {"EndOfFirmwareUpload", Connection::endOfFirmwareUpload},
    };
    std::vector<ModeCase> cases;
    for (const auto& [modeName, mode] : modes)
        for (const auto& [connectionName, connection] : connections)
            cases.push_back({std::string(modeName) + "After" + connectionName, mode, connection});
    return cases;
}

// The PRESET/MANUAL mode is the device's own: however the editor comes to connect, the device
// keeps its mode and the editor shows it.
class DeviceMode : public EditorWithDevice, public ::testing::WithParamInterface<ModeCase>
{
protected:
    DeviceMode()
    {
        device.setRestartTime(300);
        // The upload closes its own progress alert; its only button would cancel it.
        alerts.leftOpen.add("Loading File");
    }

    // Each connection asks for the device's data once, after its first status.
    size_t dataRequestsReceived() const
    {
        return device.receivedCommands(core::cmdRequestData).size();
    }

    // Runs the message loop until a further connection has asked for the device's data, then
    // until the device's answers have been handled.
    void waitForAnotherConnection(size_t dataRequestsBefore)
    {
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                return dataRequestsReceived() > dataRequestsBefore && editor->connected &&
                       !editor->awaitingFirstStatus;
            }));
        bus->waitUntilDelivered();
        handlePostedMessages();
    }

    void clickConnectOffAndOn()
    {
        const auto requests = dataRequestsReceived();
        auto& user = showToUser();
        user.click(editor->connectButton);
        ASSERT_FALSE(editor->connected);
        user.click(editor->connectButton);
        waitForAnotherConnection(requests);
    }

    void timeOutTheLinkAndDetectAgain()
    {
        const auto requests = dataRequestsReceived();
        device.setSilent(true);
        bus->waitUntilDelivered();
        // The device answers again by the time the user has read the alert.
        alerts.beforeAnswer = [&](juce::AlertWindow&) { device.setSilent(false); };
        // The link time-out's own timer, due now instead of after eight silent seconds.
        editor->startTimer(linkTimeoutTimer, 1);
        waitForAnotherConnection(requests);
        EXPECT_EQ(alerts.count("Connection Link Timeout!"), 1);
    }

    void updateTheFirmware()
    {
        const auto requests = dataRequestsReceived();
        const auto file = firmwareFile(200);
        editor->firmwareSelection.take(file.data(), static_cast<int>(file.size()), "update.bin");
        // As the release check of a chosen file does.
        editor->stopTimer(detectTimer);
        MainComponent::releaseAlertClosed(1, editor.get());
        ASSERT_TRUE(
            pumpUntil([&] { return alerts.count("Upload Complete!") == 1; }, 4 * waitLimitMs));
        waitForAnotherConnection(requests);
        EXPECT_EQ(device.loadedFirmware(), file);
    }

    // The system parameter commands that named the PRESET/MANUAL mode.
    std::vector<Bytes> modeCommandsReceived()
    {
        std::vector<Bytes> commands;
        for (const auto& command : editsReceived())
            if (command[3] == core::cmdSetSystemParam &&
                command[4] * 128 + command[5] == core::sysManualMode)
                commands.push_back(command);
        return commands;
    }
};

TEST_P(DeviceMode, IsKeptAndShownWhateverTheConnection)
{
    const auto& c = GetParam();
    device.setSystemByte(core::sysManualMode, c.deviceMode);
    connectToDevice();

    switch (c.connection)
    {
    case Connection::firstAfterStartUp:
        break;
    case Connection::connectClickedOffAndOn:
        clickConnectOffAndOn();
        break;
    case Connection::linkTimeoutThenDetection:
        timeOutTheLinkAndDetectAgain();
        break;
    case Connection::endOfFirmwareUpload:
        updateTheFirmware();
        break;
    }
    if (HasFatalFailure())
        return;

    const bool manual = c.deviceMode != 0;
    EXPECT_EQ(device.system()[core::sysManualMode], c.deviceMode);
    EXPECT_THAT(modeCommandsReceived(), ::testing::IsEmpty());
    EXPECT_EQ(editor->manualModeButton.getToggleState(), manual);
    EXPECT_EQ(editor->systemParams[core::sysManualMode], c.deviceMode);
    for (int param : core::userPanelParams)
        EXPECT_EQ(editor->knobs[param].isEnabled(), !manual) << param;
}

INSTANTIATE_TEST_SUITE_P(Connections, DeviceMode, ::testing::ValuesIn(modeCases()), CaseName());
} // namespace
