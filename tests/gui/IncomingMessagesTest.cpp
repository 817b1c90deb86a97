/*
 * Drives the editor's MIDI input handler with device reply frames, and checks where each reply
 * lands: program parameters, firmware fields, preset slots, the name and the system parameters. It
 * also checks that short, oversized, foreign, garbage and non-SysEx messages change nothing, and
 * how file-dump handshakes and loader statuses move the upload flags and timers. Each test gets a
 * freshly started editor from the fixture. `receive` calls the handler as the input thread would,
 * then runs what it posted on the message thread, so assertions see both the direct writes and the
 * posted follow-ups. Tests that depend on the order between the two threads call the handler
 * directly and drain posted messages later.
 */
#include "core/DeviceProtocol.h"
#include "core/DeviceReplies.h"
#include "core/DumpOrder.h"
#include "core/FirmwareUpload.h"
#include "tests/gui/support/AlertWatcher.h"
#include "tests/gui/support/EditorOnVirtualPorts.h"
#include "tests/support/DeviceFrames.h"

#include <gtest/gtest.h>

namespace
{
// The editor's input handler fed directly, as the input thread feeds it, without a device.
class IncomingTest : public ::testing::Test, protected EditorOnVirtualPorts
{
protected:
    void SetUp() override
    {
        startEditor();
        // Messages only count when they come from the input with this name;
        // NonSysExAndForeignPortsAreNoSignOfLife renames it to show that a foreign port is
        // ignored.
        editor->midiInputName = "Quorvane Tornelle 2 MIDI 1";
    }

    // Hands a message to the input handler, then lets the message thread handle what it posted.
    void receive(const Bytes& frame)
    {
        editor->handleIncomingMidiMessage(nullptr, toMidi(frame));
        handlePostedMessages();
    }

    static Bytes status(uint8_t model, uint8_t major, uint8_t minor, bool loader = false)
    {
        // The loader flag ends up in paramLoaderMode, as the first test checks.
        return frames::statusReply(0x01, model, major, minor, loader);
    }

    // A program dump whose position j holds first + j (7 bits).
    static Bytes dump(uint8_t slot, uint8_t first)
    {
        // For dump(2, 20), position 8 holds 28, position 96 holds 116 and position 97 holds 117;
        // the mask wraps values past 127 back to 0.
        std::array<uint8_t, core::dumpLength> program{};
        for (size_t j = 0; j < program.size(); ++j)
            program[j] = static_cast<uint8_t>((first + j) & 0x7F);
        return frames::programDumpReply(slot, program);
    }

    std::vector<uint8_t> params() const
    {
        // A copy of programParams, so a test can compare a whole before and after snapshot with
        // one EXPECT_EQ.
        std::vector<uint8_t> bytes;
        for (const auto& b : editor->programParams)
            bytes.push_back(b);
        return bytes;
    }

    std::vector<uint8_t> system() const
    {
        std::vector<uint8_t> bytes;
        for (const auto& b : editor->systemParams)
            bytes.push_back(b);
        return bytes;
    }

    // Records the alert windows the editor opens, by title, for the tests that check which alerts
    // appeared.
    AlertWatcher alerts;
};

TEST_F(IncomingTest, StatusStoresModelFirmwareAndLoaderAndAnswersTheFirstWithADataRequest)
{
    editor->awaitingFirstStatus = true;
    receive(status(2, 1, 7, true));

    EXPECT_EQ(editor->programParams[core::paramModelId], 2);
    EXPECT_EQ(editor->programParams[core::paramLoaderMode], 1);
    EXPECT_EQ(editor->firmwareMajor, 1);
    EXPECT_EQ(editor->firmwareMinor, 7);
    // The firmware version is major * 100 + minor: 1 * 100 + 7 = 107.
    EXPECT_EQ(editor->firmwareVersion, 107);
    EXPECT_FALSE(editor->rotarySimLayout);
    // A loader without a requested upload asks for firmware instead of the data.
    EXPECT_TRUE(pumpUntil([&] { return alerts.count("Firmware NOT present!") == 1; }));
    // The loader status does not end the wait for the first status; only the plain status that
    // follows does.
    EXPECT_TRUE(editor->awaitingFirstStatus);

    receive(status(2, 1, 7, false));
    EXPECT_FALSE(editor->awaitingFirstStatus);
}

TEST_F(IncomingTest, ProgramDumpMovesIntoTheParametersAndTheSlotsShift)
{
    editor->awaitingFirstStatus = true;
    receive(dump(4, 10));
    receive(dump(2, 20));

    // The earlier dump's slot moves to previousPresetSlot when the next dump arrives.
    EXPECT_EQ(editor->previousPresetSlot, 4);
    EXPECT_EQ(editor->currentPresetSlot, 2);
    for (size_t j = 0; j < core::dumpLength; ++j)
        EXPECT_EQ(editor->dumpBytes[j], (20 + j) & 0x7F) << j;
    // Dump positions map to parameter indices that are not the same number: position 8 holds 20 +
    // 8 = 28 and lands in parameter 53.
    EXPECT_EQ(editor->programParams[53], 28);  // dump position 8
    EXPECT_EQ(editor->programParams[88], 116); // the last of positions 88 to 96
    EXPECT_EQ(editor->programParams[core::paramPresetVersion], 117);
}

TEST_F(IncomingTest, ParameterReplyWritesTheParameterAtItsDumpPosition)
{
    // Position 8 lands in parameter 53, as it does for a dump; 192 is stored whole, unlike the
    // dump's 7-bit bytes.
    receive(frames::paramReply(8, 64));
    EXPECT_EQ(editor->programParams[53], 64);
    receive(frames::paramReply(8, 192));
    EXPECT_EQ(editor->programParams[53], 192);
}

TEST_F(IncomingTest, WhileTheFirstStatusIsAwaitedOnlyADumpRefreshesTheControls)
{
    // Dump position 0 carries parameter 0, which has a knob.
    ASSERT_NE(editor->paramDescriptors[0].displayTable, nullptr);
    const auto top = static_cast<uint8_t>(editor->knobs[0].getMaximum());
    // top must be above 2 so that the dump's value 2 and the reply's value can be told apart on
    // the knob.
    ASSERT_GT(top, 2);
    ASSERT_EQ(editor->knobs[0].getValue(), 0.0);

    editor->awaitingFirstStatus = true;
    receive(frames::paramReply(0, top));
    EXPECT_EQ(editor->programParams[0], top);
    // The byte is stored, but the knob stays at 0 while the first status is awaited.
    EXPECT_EQ(editor->knobs[0].getValue(), 0.0);

    receive(dump(0, 2));
    EXPECT_EQ(editor->knobs[0].getValue(), 2.0);

    editor->awaitingFirstStatus = false;
    receive(frames::paramReply(0, top));
    EXPECT_EQ(editor->knobs[0].getValue(), top);
}

// A device that answers the data request at once may be heard before the request's handler
// has finished; its answers must still reach the controls.
TEST_F(IncomingTest, AnswersThatOvertakeTheDataRequestStillRefreshTheControls)
{
    openOutput();
    // The reply is injected synchronously from inside the send of the data request, so it arrives
    // while the request's handler is still running.
    whenSent(
        [this](const juce::MidiMessage& message)
        {
            if (bytesOf(message) == frames::dataRequest())
                editor->handleIncomingMidiMessage(nullptr, toMidi(frames::paramReply(0, 2)));
        });
    editor->awaitingFirstStatus = true;

    editor->postInternalMessage(InternalMessage::requestDataMessage, 0);
    handlePostedMessages();
    // The second pass runs what the injected reply posted while the first pass was running.
    handlePostedMessages();

    EXPECT_EQ(sent(), std::vector<Bytes>{frames::dataRequest()});
    EXPECT_EQ(editor->knobs[0].getValue(), 2.0);
}

TEST_F(IncomingTest, ParameterReplyPastTheDumpChangesNothing)
{
    const auto before = params();
    receive(frames::paramReply(144, 5));
    // Both position 144 and position dumpLength are at or past the end of the dump, so neither is
    // written.
    receive(frames::paramReply(core::dumpLength, 5));
    EXPECT_EQ(params(), before);
}

TEST_F(IncomingTest, NameAndSystemRepliesLandInTheirFields)
{
    std::array<uint8_t, core::systemParamCount> system{};
    // Each system slot gets a distinct value, 100 - i, so a shifted or swapped copy would fail.
    for (size_t i = 0; i < system.size(); ++i)
        system[i] = static_cast<uint8_t>(100 - i);

    receive(frames::presetNameReply("Slow Horn"));
    receive(frames::systemDumpReply(system));

    EXPECT_EQ(editor->presetName, "Slow Horn");
    for (int i = 0; i < core::systemParamCount; ++i)
        EXPECT_EQ(editor->systemParams[i], 100 - i) << i;
}

// Every reply shape cut short after a full dump has filled the buffer: the bytes the device
// did not send must not be read from the dump.
TEST_F(IncomingTest, RepliesShorterThanTheirLayoutAreIgnored)
{
    receive(dump(3, 1));
    editor->presetName = "Kept";
    const auto before = params();
    const auto systemBefore = system();

    // Each frame has its reply code but fewer bytes than that reply's layout needs.
    const std::vector<Bytes> shortReplies{
        frames::device({core::replyStatus, 0x01}),
        frames::device({core::replyProgramParam, 0x00, 0x05}),
        frames::device({core::replyProgramDump, 0x00, 0x05, 0x11, 0x22}),
        frames::device({core::replyPresetName, 0x00, 0x00, 0x00, 0x41}),
        frames::device({core::replySystemDump, 0x00, 0x00, 0x01})};
    for (const auto& reply : shortReplies)
    {
        SCOPED_TRACE(toHex(reply));
        // The timer is stopped before each reply, so a running timer afterwards shows that this
        // reply restarted it.
        editor->stopTimer(linkTimeoutTimer);
        receive(reply);
        // Still a sign of life.
        EXPECT_TRUE(editor->isTimerRunning(linkTimeoutTimer));
    }

    EXPECT_EQ(params(), before);
    // The short status stored no firmware fields, and the slot stays 3 from the earlier full dump.
    EXPECT_EQ(editor->firmwareMajor, 0);
    EXPECT_EQ(editor->currentPresetSlot, 3);
    EXPECT_EQ(editor->presetName, "Kept");
    EXPECT_EQ(system(), systemBefore);

    // A handshake without its packet byte.
    editor->lastHandshake = core::handshakeWait;
    receive(frames::fileDump(0x00, core::fileDumpAck, {}));
    EXPECT_EQ(editor->lastHandshake, core::handshakeWait);
    // Without its packet byte, the ACK neither overwrites lastHandshake nor arms the acknowledge
    // timer.
    EXPECT_FALSE(editor->isTimerRunning(ackTimer));
}

TEST_F(IncomingTest, OversizedMessagesAreIgnoredAndWriteNothingPastTheBuffer)
{
    const auto before = params();
    // A snapshot of commandTemplate, to show that the 197-byte body wrote nothing past the dump
    // buffer.
    uint8_t templateBefore[9];
    std::copy(std::begin(editor->commandTemplate), std::end(editor->commandTemplate),
              templateBefore);

    Bytes body{core::replyProgramDump, 0x00, 0x02};
    body.resize(197, 0x55);
    receive(frames::device(body));

    EXPECT_EQ(params(), before);
    // 0xFF is the slot the editor starts with, so the oversized dump did not set a slot.
    EXPECT_EQ(editor->currentPresetSlot, 0xFF);
    EXPECT_TRUE(std::equal(std::begin(templateBefore), std::end(templateBefore),
                           std::begin(editor->commandTemplate)));
    // Even a rejected oversized reply restarts the link timeout.
    EXPECT_TRUE(editor->isTimerRunning(linkTimeoutTimer));
}

TEST_F(IncomingTest, NonSysExAndForeignPortsAreNoSignOfLife)
{
    editor->stopTimer(linkTimeoutTimer);
    // Note and controller messages do not restart the link timeout.
    editor->handleIncomingMidiMessage(nullptr, juce::MidiMessage::noteOn(1, 60, 0.5f));
    editor->handleIncomingMidiMessage(nullptr, juce::MidiMessage::controllerEvent(1, 7, 100));
    EXPECT_FALSE(editor->isTimerRunning(linkTimeoutTimer));

    editor->midiInputName = "Quorvane Tornelle MIDI";
    receive(status(1, 1, 10));
    // On a port with a different name, even a valid status neither restarts the timer nor is
    // stored.
    EXPECT_FALSE(editor->isTimerRunning(linkTimeoutTimer));
    EXPECT_EQ(editor->programParams[core::paramModelId], 0);
}

TEST_F(IncomingTest, GarbageSysExChangesNothing)
{
    const auto before = params();
    // The frames are, in order: an empty SysEx, a one-byte SysEx, a foreign manufacturer header,
    // and this device's frame with the unknown reply code 0x55.
    receive({0xF0, 0xF7});
    receive({0xF0, 0x01, 0xF7});
    receive({0xF0, 0x00, 0x20, 0x33, 0x01, 0x02, 0x03, 0xF7});
    receive(frames::device({0x55, 0x01, 0x02, 0x03, 0x04, 0x05}));
    EXPECT_EQ(params(), before);
    EXPECT_EQ(editor->firmwareVersion, 0);
}

TEST_F(IncomingTest, FileDumpHandshakesFromAnyDeviceAndPacket)
{
    struct Case
    {
        uint8_t subId;
        uint8_t handshake;
    };
    for (const auto& c :
         {Case{core::fileDumpWait, core::handshakeWait},
          Case{core::fileDumpNak, core::handshakeNak}, Case{core::fileDumpAck, core::handshakeAck},
          Case{core::fileDumpCancel, core::handshakeCancel}})
    {
        SCOPED_TRACE(int(c.subId));
        // Both timers are started first, so the checks show which of them each handshake stops.
        editor->startTimer(linkTimeoutTimer, 8000);
        editor->startTimer(uploadTimer, 60000);
        // An earlier ACK's acknowledge timer would overwrite this case's answer.
        editor->stopTimer(ackTimer);
        receive(frames::handshake(c.subId, 0x23, 0x55));

        EXPECT_EQ(editor->lastHandshake, c.handshake);
        EXPECT_EQ(editor->handshakeData, 0x23);
        // Every handshake stops the link timeout; only CANCEL also stops the upload timer.
        EXPECT_FALSE(editor->isTimerRunning(linkTimeoutTimer));
        EXPECT_EQ(editor->isTimerRunning(uploadTimer), c.subId != core::fileDumpCancel);
    }
}

TEST_F(IncomingTest, AckReportsProgressAndArmsTheAcknowledgeTimer)
{
    editor->firmwareSelection.firmwareSize = 1000;
    editor->chunkPointer = editor->firmwareSelection.firmwareImage.get() + 250;

    editor->handleIncomingMidiMessage(nullptr, toMidi(frames::handshake(core::fileDumpAck, 0x02)));
    // Progress is the chunk pointer's offset over the firmware size: 250 / 1000 = 0.25.
    EXPECT_DOUBLE_EQ(editor->uploadProgress, 0.25);
    EXPECT_TRUE(editor->isTimerRunning(ackTimer));

    // The next packet went out and nothing came back within 5 ms: taken as acknowledged.
    editor->lastHandshake = core::handshakePending;
    EXPECT_TRUE(pumpUntil([&] { return editor->lastHandshake == core::handshakeAck; }));
}

TEST_F(IncomingTest, AnAnswerAfterAnAckOutlastsTheAcknowledgeTimer)
{
    for (const auto answer : {core::fileDumpWait, core::fileDumpNak})
    {
        editor->handleIncomingMidiMessage(nullptr, toMidi(frames::handshake(core::fileDumpAck, 1)));
        editor->lastHandshake = core::handshakePending;
        editor->handleIncomingMidiMessage(nullptr, toMidi(frames::handshake(answer, 2)));
        // The value the WAIT or NAK wrote, which must survive the acknowledge timer firing.
        const auto written = editor->lastHandshake.load();

        ASSERT_TRUE(pumpUntil([&] { return !editor->isTimerRunning(ackTimer); }));
        handlePostedMessages();
        // The ACK timer only turns a still pending handshake into ACK, so a later answer is kept.
        EXPECT_EQ(editor->lastHandshake, written) << int(answer);
    }
}

TEST_F(IncomingTest, EndOfFileOnlyStopsTheLinkTimeout)
{
    editor->lastHandshake = core::handshakeNak;
    editor->handshakeData = 9;
    // An end-of-file frame leaves the handshake and its data as they were.
    receive(frames::fileDump(0x00, core::fileDumpEndOfFile, {0x00}));
    EXPECT_EQ(editor->lastHandshake, core::handshakeNak);
    EXPECT_EQ(editor->handshakeData, 9);
    EXPECT_FALSE(editor->isTimerRunning(linkTimeoutTimer));
}

TEST_F(IncomingTest, MessagesDuringARequestedUploadLeaveTheLinkTimeoutStopped)
{
    editor->uploadRequested = true;
    // With an upload requested, the loader status starts the upload instead of raising the
    // missing-firmware alert.
    receive(status(0, 1, 10, true));
    EXPECT_FALSE(editor->isTimerRunning(linkTimeoutTimer));
    // The loader's status starts the upload instead of asking for firmware.
    EXPECT_FALSE(editor->uploadRequested);
    EXPECT_EQ(alerts.count("Firmware NOT present!"), 0);
}

TEST_F(IncomingTest, LoaderStatusesBeforeTheUploadStartsStartItOnce)
{
    alerts.leftOpen.add("Loading File");
    editor->uploadRequested = true;
    // Both arrive before the message thread takes the first.
    editor->handleIncomingMidiMessage(nullptr, toMidi(status(0, 1, 10, true)));
    editor->handleIncomingMidiMessage(nullptr, toMidi(status(0, 1, 10, true)));
    handlePostedMessages();

    // The second loader status does not start the upload again, so the Loading File alert appears
    // once.
    EXPECT_EQ(alerts.count("Loading File"), 1);
    EXPECT_TRUE(editor->uploadActive);
}

TEST_F(IncomingTest, AConfirmationEndedBeforeTheStartIsTakenStartsNothing)
{
    editor->uploadRequested = true;
    editor->handleIncomingMidiMessage(nullptr, toMidi(status(0, 1, 10, true)));
    // As a new firmware selection does, before the message thread takes the start.
    editor->uploadRequested = false;
    handlePostedMessages();

    EXPECT_EQ(alerts.count("Loading File"), 0);
    EXPECT_FALSE(editor->uploadActive);
    // The start is checked again on the message thread, so clearing uploadRequested before then
    // cancels it.
    EXPECT_FALSE(editor->isTimerRunning(uploadTimer));
}

TEST_F(IncomingTest, KindsOutsideTheTableAreIgnored)
{
    const auto before = params();
    // Posted kinds that the handler has no entry for change no parameter and raise no alert.
    for (int kind : {0, 2, 11, -1})
        editor->postMessage(new InternalMessage(kind, 1));
    handlePostedMessages();
    EXPECT_EQ(params(), before);
    EXPECT_EQ(alertWindowsOnDesktop(), 0);
    EXPECT_TRUE(alerts.seen.empty());
}
} // namespace
