/*
 * Tests the UPDATE button of an editor connected to a simulated device, with file dialogs and
 * alerts answered from queues. The fixture connects, points the editor's folder at a firmware
 * folder, then clicks the button and drains posted messages. A file whose start carries a release
 * leads to a "Release Version" confirmation. Confirming it uploads the file, and the device comes
 * back reporting that release. A file with no release, an empty file, a directory or an oversized
 * file gets one "File not valid" alert and nothing is sent. Cancelling the dialog keeps an earlier
 * confirmed file and its waiting upload, and without a device the button opens no dialog.
 */
#include "core/FirmwareFile.h"
#include "core/DeviceProtocol.h"
#include "tests/gui/support/EditorWithDevice.h"
#include "tests/gui/support/ScreenUser.h"
#include "tests/support/CaseNames.h"
#include "tests/support/DeviceFrames.h"
#include "tests/support/FirmwareFiles.h"

#include <gmock/gmock.h>

namespace
{
// Alert titles the tests count and compare against.
const juce::String releaseVersion("Release Version");
const juce::String fileNotValid("File not valid");

// The UPDATE button while connected: the ".bin" file, its release and the user's answer.
class FirmwareFileTest : public EditorWithDevice
{
protected:
    void connect()
    {
        connectToDevice();
        user = std::make_unique<ScreenUser>(*editor);
        editor->currentDirectory = folder.getFullPathName();
        // Cleared last, so the later checks on what the device received see only what followed the
        // connection.
        device.clearReceived();
    }

    // Clicks UPDATE and chooses the file (none: the dialog is cancelled).
    void chooseFile(const juce::File& file = {})
    {
        if (file != juce::File())
            dialogs->openAnswers.push_back(file);
        user->click(editor->firmwareButton);
        // Drains posted messages so the work the click queued has run before the test checks its
        // results.
        handlePostedMessages();
    }

    juce::File binFile(const juce::String& name, const Bytes& bytes)
    {
        const auto file = folder.getChildFile(name);
        // EXPECT rather than ASSERT, since this returns a value: a failed write is reported and
        // the file is still returned.
        EXPECT_TRUE(writeBytes(file, bytes));
        return file;
    }

    // What the device received since the connection: commands and File Dump messages alike.
    bool deviceGotAnythingButPolls() const
    {
        // Status requests are the editor's polls; any other message means a command or file data
        // went out.
        for (const auto& m : device.received())
            if (bytesOf(m) != frames::statusRequest())
                return true;
        return false;
    }

    // connect() points the editor's current directory here, which the dialog request's start
    // folder must then match.
    const juce::File folder = home.folder().getChildFile("firmware");
    std::unique_ptr<ScreenUser> user;
    ModalWatchdog watchdog;
};

TEST_F(FirmwareFileTest, WithoutADeviceTheButtonDoesNothing)
{
    startEditor();
    user = std::make_unique<ScreenUser>(*editor);
    // With no device the button opens no dialog, so this answer is never taken and neither
    // requests nor alerts are recorded.
    dialogs->openAnswers.push_back(binFile("a.bin", firmwareFile(300, 105)));
    user->click(editor->firmwareButton);
    handlePostedMessages();

    EXPECT_TRUE(dialogs->requests.empty());
    EXPECT_TRUE(alerts.seen.empty());
}

TEST_F(FirmwareFileTest, AFileWithAReleaseAsksToConfirmIt)
{
    connect();
    // Left open so the test presses Cancel itself.
    alerts.leftOpen.add(releaseVersion);
    Bytes bytes(300, 0x20);
    // The release marker sits at the very start of the bytes; here it gives major 1, minor 5 and
    // the "1.05" in the message.
    const std::string marker = "VersionMa:ACPU..001.005";
    std::copy(marker.begin(), marker.end(), bytes.begin());
    chooseFile(binFile("Rotary 1.05.bin", bytes));

    ASSERT_EQ(dialogs->requests.size(), 1u);
    EXPECT_EQ(dialogs->requests[0].title, "Load File");
    EXPECT_EQ(dialogs->requests[0].pattern, "*.bin");
    EXPECT_EQ(dialogs->requests[0].startFolder, folder);
    ASSERT_EQ(alerts.count(releaseVersion), 1);
    EXPECT_EQ(alerts.seen.back().message,
              "You are loading firmware release 1.05\nAre you sure you want to continue?");
    EXPECT_EQ(alerts.seen.back().buttons, 2);
    EXPECT_EQ(editor->releaseMajor, 1);
    EXPECT_EQ(editor->releaseMinor, 5);
    EXPECT_EQ(editor->firmwareSelection.loadedFileName, "Rotary 1.05.bin");
    EXPECT_EQ(editor->firmwareSelection.firmwareSize, 300);
    // Choosing a file stops device detection while the confirmation waits.
    EXPECT_FALSE(editor->isTimerRunning(detectTimer));

    // "Cancel": nothing goes to the device, and detection stays off.
    auto* alert = modalAlert();
    ASSERT_NE(alert, nullptr);
    alert->triggerButtonClick("Cancel");
    handlePostedMessages();
    // Waiting 300 ms gives time for anything the editor would send; only polls may have reached
    // the device.
    pumpFor(300);
    EXPECT_FALSE(editor->uploadRequested);
    EXPECT_TRUE(editor->connected);
    EXPECT_FALSE(editor->isTimerRunning(detectTimer));
    EXPECT_FALSE(deviceGotAnythingButPolls());
}

enum class Refused
{
    noMarker,
    empty,
    unreadable,
    tooLarge
};

struct RefusalCase : NamedCase<>
{
    Refused file;
};

class FirmwareRefusals : public FirmwareFileTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(FirmwareRefusals, SayTheFileIsNotValidAndSendNothing)
{
    connect();
    // An earlier confirmation, left by a reopen that found no ports, does not carry over to the
    // refused file.
    editor->uploadRequested = true;
    auto file = folder.getChildFile("refused.bin");
    switch (GetParam().file)
    {
    case Refused::noMarker:
        // 5000 bytes of one value and no release marker.
        ASSERT_TRUE(writeBytes(file, Bytes(5000, 0x56)));
        break;
    case Refused::empty:
        ASSERT_TRUE(writeBytes(file, {}));
        break;
    case Refused::unreadable:
        // A directory at the file's path cannot be read as a file.
        ASSERT_TRUE(file.createDirectory());
        break;
    case Refused::tooLarge:
        // A release at the start, and one byte more than an image holds.
        ASSERT_TRUE(writeBytes(file, firmwareFile(core::firmwareImageCapacity + 1, 105)));
        break;
    }
    chooseFile(file);

    ASSERT_EQ(alerts.seen.size(), 1u);
    EXPECT_EQ(alerts.seen[0].title, fileNotValid);
    EXPECT_EQ(alerts.seen[0].message, "The file you are loading is not valid or may be "
                                      "corrupted.\nPlease select a valid firmware release file.");
    EXPECT_EQ(alerts.seen[0].buttons, 1);
    EXPECT_FALSE(editor->uploadRequested);
    EXPECT_TRUE(editor->connected);
    // Unlike a file awaiting confirmation, a refused one leaves detection running.
    EXPECT_TRUE(editor->isTimerRunning(detectTimer));
    pumpFor(300);
    EXPECT_FALSE(deviceGotAnythingButPolls());

    // Its loader's status now asks for firmware instead of taking the refused file.
    device.setLoaderMode(true);
    // With the refused file dropped, the loader's status leads to "Firmware NOT present!" and no
    // "Loading File" alert.
    ASSERT_TRUE(pumpUntil([&] { return alerts.count("Firmware NOT present!") == 1; }));
    EXPECT_EQ(alerts.count("Loading File"), 0);
}

// Each instance is named by CaseName from its case's name.
INSTANTIATE_TEST_SUITE_P(Files, FirmwareRefusals,
                         ::testing::Values(RefusalCase{"NoMarker", Refused::noMarker},
                                           RefusalCase{"Empty", Refused::empty},
                                           RefusalCase{"Unreadable", Refused::unreadable},
                                           RefusalCase{"LargerThanAnImage", Refused::tooLarge}),
                         CaseName());

// (With firmware below 1.04 cancelling disconnects: see the version alerts.)
TEST_F(FirmwareFileTest, CancellingTheDialogKeepsTheConfirmedFileAndItsWaitingUpload)
{
    // Release 1.04, so cancelling the dialog keeps the device connected.
    device.setFirmware(1, 4);
    connect();
    alerts.leftOpen.add("Loading File");
    // A file confirmed earlier, whose upload a reopen that found no ports left waiting.
    const auto confirmed = firmwareFile(1000, 112);
    // Puts the editor in the state an earlier confirmation left: a 1000-byte file with release
    // 112, its upload requested and half the progress shown.
    editor->firmwareSelection.take(confirmed.data(), static_cast<int>(confirmed.size()),
                                   "Rotary 1.12.bin");
    editor->uploadRequested = true;
    editor->uploadProgress = 0.5;

    chooseFile();
    EXPECT_EQ(dialogs->requests.size(), 1u);
    EXPECT_TRUE(editor->connected);
    // Opening the dialog resets the progress bar but keeps the request and the selected file.
    EXPECT_EQ(editor->uploadProgress, 0.0);
    EXPECT_TRUE(editor->uploadRequested);
    EXPECT_EQ(editor->firmwareSelection.loadedFileName, "Rotary 1.12.bin");
    EXPECT_EQ(editor->firmwareSelection.firmwareSize, 1000);
    EXPECT_TRUE(alerts.seen.empty());

    // The loader's status starts the upload of the file confirmed before.
    device.setLoaderMode(true);
    // Real timers drive the upload, so up to 60 s is allowed.
    ASSERT_TRUE(pumpUntil([&] { return alerts.count("Upload Complete!") == 1; }, 60000));
    EXPECT_EQ(device.loadedFirmware(), confirmed);
    for (const auto& seen : alerts.seen)
        if (seen.title == "Loading File")
            EXPECT_EQ(seen.message, "Loading File, please wait...\nLoading File: Rotary 1.12.bin");
    EXPECT_EQ(alerts.count("Firmware NOT present!"), 0);
}

TEST_F(FirmwareFileTest, ConfirmingTheReleaseUploadsTheFileAndTheDeviceComesBackWithIt)
{
    // The device comes back 300 ms after restarting, so the reconnect follows the upload soon.
    device.setRestartTime(300);
    connect();
    alerts.leftOpen.add("Loading File");
    const auto bytes = firmwareFile(1000, 112);
    chooseFile(binFile("Rotary 1.12.bin", bytes));

    // The watcher answers "Release Version" with its first button, "Confirm".
    ASSERT_TRUE(pumpUntil([&] { return alerts.count("Upload Complete!") == 1; }, 60000));
    EXPECT_EQ(device.loadedFirmware(), bytes);
    // The reconnect's first status reports release 112, which the label shows as "rel. 1.12" once
    // posted messages run.
    ASSERT_TRUE(pumpUntil([&] { return editor->connected && !editor->awaitingFirstStatus; }));
    EXPECT_EQ(editor->firmwareVersion, 112);
    handlePostedMessages();
    EXPECT_EQ(editor->firmwareLabel.getText(), "rel. 1.12");
}
} // namespace
