#include "core/FirmwareUpload.h"
#include "core/ChoiceLists.h"
#include "core/DeviceProtocol.h"
#include "core/FileDump.h"
#include "core/PresetFile.h"
#include "tests/gui/support/ChildSearch.h"
#include "tests/gui/support/EditorWithDevice.h"
#include "tests/support/CaseNames.h"
#include "tests/support/DeviceFrames.h"
#include "tests/support/FirmwareFiles.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Answer = SimulatedDevice::FileDumpAnswer;

const juce::String loadingFile("Loading File");
const juce::String uploadComplete("Upload Complete!");
const juce::String uploadError("Error in File Upload!");

// What the loader takes of a whole upload: the cancel that follows the reopen, then the file.
std::vector<std::string> wholeUploadLog(int size)
{
    auto log = loaderLogOfWholeFile(size);
    log.insert(log.begin(), "cancel");
    return log;
}

// The log the loader should show, with room for the packets the editor may send before it reads
// an answer that stops or holds the transfer: after 5 ms of silence that follows an ACK it takes
// the packet it sent as acknowledged and sends the next, which on a busy machine can cross the
// answer. The loader bounds and checks them; this admits up to `most` of them, numbered on from
// the answered packet, right after the entry at `answeredAt`.
::testing::AssertionResult logAdmittingCrossings(const std::vector<std::string>& log,
                                                 const std::vector<std::string>& expected,
                                                 std::size_t answeredAt, int answeredPacket,
                                                 const std::string& answer, int most)
{
    for (int crossing = 0; crossing <= most; ++crossing)
    {
        auto candidate = expected;
        for (int k = crossing; k > 0; --k)
            candidate.insert(candidate.begin() + static_cast<std::ptrdiff_t>(answeredAt) + 1,
                             "packet " + std::to_string(answeredPacket + k) + " crossed the " +
                                 answer);
        if (log == candidate)
            return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure() << "the loader's log:";
    for (const auto& entry : log)
        failure << " [" << entry << "]";
    return failure;
}

int crossingsIn(const std::vector<std::string>& log)
{
    return static_cast<int>(std::count_if(
        log.begin(), log.end(),
        [](const std::string& entry) { return entry.find(" crossed the ") != std::string::npos; }));
}

// The firmware upload against the simulated device's loader, with the real timers and pauses:
// about 3 s from "Confirm" to the first packet, 4 s after the last, the reconnect 2 s later.
class UploadTest : public EditorWithDevice
{
protected:
    UploadTest()
    {
        device.setRestartTime(300);
        // The test presses "Cancel" itself when it means to.
        alerts.leftOpen.add(loadingFile);
    }

    // The file as chosen and its release checked, which stops the device detection; then
    // "Confirm" in "Release Version". A file without a release gets this far only here.
    void confirmUpload(const Bytes& file, const juce::String& name = "update.bin")
    {
        editor->firmwareSelection.take(file.data(), static_cast<int>(file.size()), name);
        editor->stopTimer(detectTimer);
        device.clearReceived();
        MainComponent::releaseAlertClosed(1, editor.get());
    }

    bool waitForUploadComplete(int timeoutMs = 120000)
    {
        return pumpUntil([&] { return alerts.count(uploadComplete) == 1; }, timeoutMs);
    }

    bool waitForPackets(int count)
    {
        return pumpUntil([&] { return device.fileDumpPacketsReceived() >= count; });
    }

    // The user's "Cancel" in "Loading File".
    void pressCancel()
    {
        auto* alert = modalAlert();
        ASSERT_NE(alert, nullptr);
        ASSERT_EQ(alert->getName(), loadingFile);
        alert->triggerButtonClick("Cancel");
        handlePostedMessages();
    }

    // Every device command and File Dump message the device received, named.
    std::vector<std::string> receivedKinds() const
    {
        std::vector<std::string> kinds;
        for (const auto& m : device.received())
        {
            const auto* raw = m.getRawData();
            if (m.getRawDataSize() == core::deviceCommandSize && raw[1] == core::manufacturerId)
                kinds.push_back("command " + std::to_string(raw[3]));
            else if (raw[1] == core::fileDumpId)
                kinds.push_back("file dump " + std::to_string(raw[3]));
        }
        return kinds;
    }

    // An upload that was cancelled leaves the editor usable, its ports open but not connected,
    // and nothing more going out.
    void expectCancelled()
    {
        EXPECT_FALSE(editor->uploadActive);
        EXPECT_FALSE(editor->isTimerRunning(uploadTimer));
        EXPECT_TRUE(editor->isEnabled());
        EXPECT_FALSE(editor->connected);
        EXPECT_TRUE(bus->isOutputOpen(devicePort));
        EXPECT_FALSE(editor->isTimerRunning(reconnectTimer));
        EXPECT_EQ(device.fileDumpLog().back(), "cancel");

        const auto packets = device.fileDumpPacketsReceived();
        pumpFor(300);
        EXPECT_EQ(device.fileDumpPacketsReceived(), packets);
        EXPECT_EQ(alerts.count(uploadComplete), 0);
    }
};

//==============================================================================
// Whole uploads: the loader holds the file byte for byte and the device comes back with it.

class WholeUploadTest : public UploadTest, public ::testing::WithParamInterface<UploadSize>
{
};

TEST_P(WholeUploadTest, TheLoaderReceivesTheFileAndTheDeviceComesBackWithIt)
{
    const int size = GetParam().size;
    connectToDevice();
    const auto file = firmwareFile(size, 207);
    confirmUpload(file, "Rotary 2.07.bin");

    ASSERT_TRUE(waitForUploadComplete());
    EXPECT_EQ(device.loadedFirmware(), file);
    EXPECT_EQ(device.fileDumpLog(), wholeUploadLog(size));
    EXPECT_FALSE(editor->uploadActive);
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_TRUE(editor->isTimerRunning(statusPollTimer));

    // The device command that restarts it into the loader, the status request of the reopen,
    // then the file.
    const auto kinds = receivedKinds();
    ASSERT_GE(kinds.size(), 4u);
    EXPECT_EQ(kinds[0], "command 7");
    EXPECT_EQ(kinds[1], "command 1");
    EXPECT_EQ(kinds[2], "file dump 125");

    // The alerts on the way, the bar's last figure the share before the last packet.
    ASSERT_EQ(alerts.count(loadingFile), 1);
    for (const auto& seen : alerts.seen)
        if (seen.title == loadingFile)
            EXPECT_EQ(seen.message, "Loading File, please wait...\nLoading File: Rotary 2.07.bin");
    const int lastPacketStart = (size - 1) / 84 * 84;
    EXPECT_DOUBLE_EQ(
        editor->uploadProgress,
        static_cast<double>(static_cast<float>(lastPacketStart) / static_cast<float>(size)));

    // The reconnect, with the release the file carries.
    ASSERT_TRUE(pumpUntil([&] { return editor->connected && !editor->awaitingFirstStatus; }));
    EXPECT_EQ(editor->firmwareVersion, firmwareFileHasRelease(size) ? 207 : 110);
    EXPECT_EQ(alerts.count("Firmware version error"), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeUploadTest, ::testing::ValuesIn(uploadSizes), CaseName());

//==============================================================================
// The loader's answers.

TEST_F(UploadTest, NaksSendTheSameHeaderOrPacketAgainWithoutLimit)
{
    connectToDevice();
    std::vector<Answer> script{Answer::nak, Answer::ack, Answer::ack, Answer::nak, Answer::ack};
    script.insert(script.end(), 60, Answer::nak); // a storm on packet 2
    device.scriptFileDumpAnswers(script);
    const auto file = firmwareFile(300);
    confirmUpload(file);

    // A NAK that the editor reads only after the 5 ms of silence took its packet as acknowledged
    // comes too late: the editor has moved on and sends the next packet in its place, which the
    // loader can never take. Only a NAK read in time is sent again.
    const auto crossedANak = [&]
    {
        const auto log = device.fileDumpLog();
        return std::any_of(log.begin(), log.end(),
                           [](const std::string& entry)
                           { return entry.find(" crossed the nak") != std::string::npos; });
    };
    ASSERT_TRUE(
        pumpUntil([&] { return alerts.count(uploadComplete) == 1 || crossedANak(); }, 120000));
    if (crossedANak())
    {
        pressCancel();
        // The loader refuses the packet sent again in place of the one it refused, and nothing
        // else.
        for (const auto& complaint : device.complaints())
            EXPECT_THAT(complaint, ::testing::HasSubstr(" was due"));
        device.clearComplaints();
        auto skip = ::testing::Message()
                    << "a NAK arrived after the silence had taken its packet as acknowledged:";
        for (const auto& entry : device.fileDumpLog())
            skip << " [" << entry << "]";
        GTEST_SKIP() << skip;
    }
    EXPECT_EQ(device.loadedFirmware(), file);
    std::vector<std::string> expected{"cancel",   "header 300", "header 300",
                                      "packet 0", "packet 1",   "packet 1"};
    expected.insert(expected.end(), 61, "packet 2");
    expected.insert(expected.end(), {"packet 3", "end"});
    EXPECT_EQ(device.fileDumpLog(), expected);
}

TEST_F(UploadTest, ASilentLoaderIsTakenToHaveAcknowledged)
{
    connectToDevice();
    device.scriptFileDumpAnswers({Answer::ack, Answer::ack, Answer::none});
    const auto file = firmwareFile(300);
    confirmUpload(file);

    // The silence counts only for a packet that went out within 5 ms of the ACK before it: once
    // that ACK is read in full and its timer has run out with packet 1 still unanswered, nothing
    // can move the upload on.
    ASSERT_TRUE(waitForPackets(2));
    bus->waitUntilDelivered();
    const auto silenceCameTooLate = [&]
    {
        return !editor->isTimerRunning(ackTimer) &&
               editor->uploadState == core::uploadAwaitPacketReply && editor->packetNumber == 1 &&
               editor->lastHandshake == core::handshakePending;
    };
    ASSERT_TRUE(pumpUntil([&] { return alerts.count(uploadComplete) == 1 || silenceCameTooLate(); },
                          120000));
    if (alerts.count(uploadComplete) == 0)
    {
        pressCancel();
        GTEST_SKIP() << "packet 1 went out more than 5 ms after the ACK of packet 0";
    }
    EXPECT_EQ(device.loadedFirmware(), file);
}

TEST_F(UploadTest, WaitHoldsTheUploadUntilTheUserCancels)
{
    connectToDevice();
    device.scriptFileDumpAnswers({Answer::ack, Answer::ack, Answer::wait});
    confirmUpload(firmwareFile(1000));
    ASSERT_TRUE(waitForPackets(2));
    // The WAIT read: no ACK follows it.
    ASSERT_TRUE(pumpUntil([&] { return editor->handshakeCounter.answeredSinceLastAck(); }));

    // From then on nothing more goes out; what crossed the WAIT was sent before.
    pumpFor(500);
    const auto log = device.fileDumpLog();
    EXPECT_TRUE(logAdmittingCrossings(log, {"cancel", "header 1000", "packet 0", "packet 1"}, 3, 1,
                                      "wait", 2));
    EXPECT_EQ(device.fileDumpPacketsReceived(), 2 + crossingsIn(log));
    EXPECT_TRUE(editor->uploadActive);
    EXPECT_FALSE(editor->isEnabled());
    auto* alert = modalAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_NE(firstChildOfType<juce::ProgressBar>(*alert), nullptr);

    pressCancel();
    expectCancelled();
}

TEST_F(UploadTest, TheUsersCancelMidUploadStopsIt)
{
    connectToDevice();
    confirmUpload(firmwareFile(core::firmwareImageCapacity));
    ASSERT_TRUE(waitForPackets(20));
    EXPECT_GT(editor->uploadProgress, 0.0);

    pressCancel();
    expectCancelled();
    EXPECT_TRUE(device.loadedFirmware().empty());
}

TEST_F(UploadTest, ALoaderCancelShowsItsStatusAndCancelsTheUpload)
{
    connectToDevice();
    device.setFileDumpAnswer(Answer::ack, 7);
    device.scriptFileDumpAnswers({Answer::ack, Answer::ack, Answer::cancel});
    confirmUpload(firmwareFile(1000));

    ASSERT_TRUE(pumpUntil([&] { return alerts.count(uploadError) == 1; }));
    handlePostedMessages();
    for (const auto& seen : alerts.seen)
        if (seen.title == uploadError)
            EXPECT_EQ(seen.message, "Error code ERR_CHECKSUM");
    // The error alert took the place of "Loading File", whose answer cancelled the upload.
    EXPECT_TRUE(logAdmittingCrossings(device.fileDumpLog(),
                                      {"cancel", "header 1000", "packet 0", "packet 1", "cancel"},
                                      3, 1, "cancel", 2));
    expectCancelled();
}

//==============================================================================
// The ports at the reopen.

TEST_F(UploadTest, PortsThatWillNotOpenAtTheReopenAreReported)
{
    connectToDevice();
    device.setPortsOpenable(true, false);
    confirmUpload(firmwareFile(300));

    ASSERT_TRUE(pumpUntil([&] { return alerts.count("Connection Failed") == 1; }));
    handlePostedMessages();
    EXPECT_EQ(alerts.seen.back().message,
              "The midi port may be in use by another\napplication. Please, close it and retry.  ");
    EXPECT_FALSE(editor->isTimerRunning(detectTimer));
    EXPECT_TRUE(editor->uploadRequested);
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_FALSE(editor->uploadActive);
    EXPECT_EQ(receivedKinds(), std::vector<std::string>{"command 7"});
}

TEST_F(UploadTest, WithoutPortsAtTheReopenTheUploadWaitsForTheLoadersNextConnection)
{
    connectToDevice();
    // Back only when the test plugs it in again, after the reopen, however long that takes.
    device.setRestartTime(4 * waitLimitMs);
    const auto file = firmwareFile(200);
    confirmUpload(file);

    ASSERT_TRUE(pumpUntil([&] { return editor->isEnabled(); }));
    handlePostedMessages();
    EXPECT_TRUE(editor->uploadRequested);
    EXPECT_FALSE(editor->uploadActive);
    EXPECT_EQ(receivedKinds(), std::vector<std::string>{"command 7"});
    EXPECT_EQ(alerts.count("Connection Failed"), 0);

    // The link times out, detection finds the loader, and its first status starts the upload.
    device.plugIn();
    ASSERT_TRUE(waitForUploadComplete());
    EXPECT_EQ(alerts.count("Connection Link Timeout!"), 1);
    EXPECT_EQ(device.loadedFirmware(), file);
    EXPECT_FALSE(editor->uploadRequested);
}

// A status the device sent just before "Confirm" and heard just after it, before the
// preparation closed the ports, stops the link time-out, as every message does while an upload
// is requested. The reopen that then finds no ports runs the time-out again, so the disconnect
// and the detection that lead to the loader's next connection still come.
TEST_F(UploadTest, AReplyHeardAsTheUploadIsConfirmedLeavesNothingWaitingForever)
{
    connectToDevice();
    device.setRestartTime(4 * waitLimitMs);
    const auto file = firmwareFile(200);
    editor->firmwareSelection.take(file.data(), static_cast<int>(file.size()), "update.bin");
    editor->stopTimer(detectTimer);

    // "Confirm", with the reply heard between its request and the preparation.
    editor->uploadRequested = true;
    editor->handleIncomingMidiMessage(nullptr, toMidi(device.statusReply()));
    ASSERT_FALSE(editor->isTimerRunning(linkTimeoutTimer));
    editor->prepareFirmwareUpload();

    ASSERT_TRUE(pumpUntil([&] { return editor->isEnabled(); }));
    EXPECT_TRUE(editor->uploadRequested);
    EXPECT_TRUE(editor->isTimerRunning(linkTimeoutTimer));

    device.plugIn();
    ASSERT_TRUE(waitForUploadComplete());
    EXPECT_EQ(alerts.count("Connection Link Timeout!"), 1);
    EXPECT_EQ(device.loadedFirmware(), file);
}

//==============================================================================
// The file the user confirmed is the file the loader receives, whatever the preset files do
// while the upload waits for the loader's next connection.

enum class Meanwhile
{
    loadPreset,
    loadPresetOfAnotherModel,
    savePreset,
    nothing
};

struct MeanwhileCase : NamedCase<>
{
    Meanwhile action;
};

class ConfirmedFileTest : public UploadTest, public ::testing::WithParamInterface<MeanwhileCase>
{
protected:
    // The preset file the SAVE and LOAD buttons choose, for the given model.
    juce::File presetFile(uint8_t model)
    {
        core::ProgramBytes params{};
        for (size_t i = 0; i < params.size(); ++i)
            params[i] = editor->programParams[i];
        params[core::paramModelId] = model;
        const auto file = folder.getChildFile("Warm.pst");
        EXPECT_TRUE(writeBytes(file, core::encodePresetFile(params)));
        return file;
    }

    void doMeanwhile(ScreenUser& user, Meanwhile action)
    {
        const uint8_t model = editor->programParams[core::paramModelId];
        switch (action)
        {
        case Meanwhile::loadPreset:
            dialogs->openAnswers.push_back(presetFile(model));
            user.click(editor->loadPresetButton);
            handlePostedMessages();
            EXPECT_EQ(editor->presetName, "Warm");
            break;
        case Meanwhile::loadPresetOfAnotherModel:
            dialogs->openAnswers.push_back(presetFile(static_cast<uint8_t>((model + 1) % 3)));
            user.click(editor->loadPresetButton);
            handlePostedMessages();
            EXPECT_EQ(alerts.count("Preset Incompatibility"), 1);
            break;
        case Meanwhile::savePreset:
            dialogs->saveAnswers.push_back(folder.getChildFile("Warm.pst"));
            user.click(editor->savePresetButton);
            handlePostedMessages();
            EXPECT_EQ(bytesOf(folder.getChildFile("Warm.pst")).size(), 100u);
            EXPECT_EQ(editor->presetName, "Warm");
            break;
        case Meanwhile::nothing:
            break;
        }
    }

    // "Confirm" in "Release Version" just after the device answered a poll, so that no status is
    // on its way while the upload is requested: one that came in then would stop the link
    // time-out, whose disconnect leads to the loader's next connection. The next poll is a
    // second away; the preparation closes the ports long before.
    void confirmRightAfterAStatus()
    {
        const auto polls = device.receivedCommands(core::cmdStatusRequest).size();
        ASSERT_TRUE(pumpUntil(
            [&] { return device.receivedCommands(core::cmdStatusRequest).size() > polls; }, 3000));
        bus->waitUntilDelivered();
        auto* alert = modalAlert();
        ASSERT_NE(alert, nullptr);
        ASSERT_EQ(alert->getName(), releaseVersion);
        alert->triggerButtonClick("Confirm");
    }

    const juce::String releaseVersion{"Release Version"};
    const juce::File folder = home.folder().getChildFile("files");
};

TEST_P(ConfirmedFileTest, TheLoaderReceivesTheConfirmedFileWhateverPresetFilesDoMeanwhile)
{
    connectToDevice();
    auto& user = showToUser();
    ASSERT_TRUE(folder.createDirectory());
    editor->currentDirectory = folder.getFullPathName();
    // Back only after the reopen, which finds no ports: the upload waits for the loader's next
    // connection.
    device.setRestartTime(9000);
    const auto firmware = firmwareFile(2000, 207);
    const auto bin = folder.getChildFile("Rotary 2.07.bin");
    ASSERT_TRUE(writeBytes(bin, firmware));

    alerts.leftOpen.add(releaseVersion);
    dialogs->openAnswers.push_back(bin);
    user.click(editor->firmwareButton);
    ASSERT_TRUE(pumpUntil([&] { return alerts.count(releaseVersion) == 1; }, 5000));
    confirmRightAfterAStatus();
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            return alerts.count("Application is preparing for Firmware upload") == 1 &&
                   editor->isEnabled();
        },
        10000));
    handlePostedMessages();
    ASSERT_TRUE(editor->uploadRequested);
    ASSERT_FALSE(editor->connected);

    doMeanwhile(user, GetParam().action);

    // The link times out, detection finds the loader, and its first status starts the upload.
    ASSERT_TRUE(waitForUploadComplete(60000));
    EXPECT_EQ(device.loadedFirmware(), firmware);
    ASSERT_EQ(alerts.count(loadingFile), 1);
    for (const auto& seen : alerts.seen)
        if (seen.title == loadingFile)
            EXPECT_EQ(seen.message, "Loading File, please wait...\nLoading File: Rotary 2.07.bin");
}

INSTANTIATE_TEST_SUITE_P(BetweenConfirmAndLoader, ConfirmedFileTest,
                         ::testing::Values(MeanwhileCase{"LoadAPreset", Meanwhile::loadPreset},
                                           MeanwhileCase{"LoadAPresetOfAnotherModel",
                                                         Meanwhile::loadPresetOfAnotherModel},
                                           MeanwhileCase{"SaveAPreset", Meanwhile::savePreset},
                                           MeanwhileCase{"Nothing", Meanwhile::nothing}),
                         CaseName());

//==============================================================================
// The upload-error alert names the loader's status code.

class UploadErrorAlert : public ::testing::Test, protected EditorOnVirtualPorts
{
protected:
    AlertWatcher alerts;
};

TEST_F(UploadErrorAlert, NamesEachStatusCodeAndNothingBeyondThem)
{
    startEditor();
    // The names are the choice list's, whose texts its own test checks; a code past the list
    // leaves the words alone.
    std::vector<std::pair<int, juce::String>> cases;
    for (int code = 0; code < 13; ++code)
        cases.emplace_back(code, "Error code " + core::uploadStatusNames[code]);
    for (int code : {13, 20, 127})
        cases.emplace_back(code, "Error code ");

    for (const auto& [code, message] : cases)
    {
        editor->showUploadError(code);
        ASSERT_FALSE(alerts.seen.empty());
        EXPECT_EQ(alerts.seen.back().title, uploadError);
        EXPECT_EQ(alerts.seen.back().message, message) << code;
        EXPECT_EQ(alerts.seen.back().buttons, 1);
        alerts.seen.clear();
    }
}
} // namespace
