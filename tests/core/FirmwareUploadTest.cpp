/*
 * Tests the firmware upload state machine. uploadStep moves an UploadPosition on by one state for
 * the last handshake answer and says what to send. uploadStepsOfOneTick chains the step that takes
 * an answer with the step that sends. takeSilenceAsAcknowledged and HandshakeCounter let silence
 * after an ACK count as acknowledgement. The upload helper drives the machine against a
 * SimulatedLoader the way the editor's timer does, one tick per loop pass, and reads each reply
 * back through the editor's own message classification.
 */
#include "core/FirmwareUpload.h"
#include "core/FileDump.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FirmwareFiles.h"
#include "tests/support/SimulatedLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using core::UploadAction;
using Answer = SimulatedLoader::Answer;

//==============================================================================
// One step from each state, for each answer that matters there.

struct StepCase : NamedCase<>
{
    uint8_t state;
    uint8_t handshake;
    uint8_t nextState;
    UploadAction action;
};

class UploadStepTable : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(UploadStepTable, GoesToItsNextStateAndSaysWhatToSend)
{
    const auto& c = GetParam();
    core::UploadPosition now;
    now.state = c.state;
    // A position partway through an upload: packet 5 at offset 420 = 5 * 84, with 200 bytes still
    // to go, so no answer here reaches the last packet.
    now.packetNumber = 5;
    now.chunkOffset = 420;
    now.chunkSize = 84;
    now.bytesRemaining = 200;

    const auto step = core::uploadStep(now, c.handshake, 620);
    EXPECT_EQ(int(step.next.state), int(c.nextState));
    EXPECT_EQ(step.action, c.action);
    // Only the header and an acknowledged packet move the position.
    if (c.state != core::uploadSendHeader &&
        !(c.state == core::uploadAwaitPacketReply && c.handshake == core::handshakeAck))
    {
        // Every other step changes the state alone, so all position fields must come through
        // unchanged.
        auto expected = now;
        expected.state = c.nextState;
        EXPECT_EQ(step.next, expected);
    }
}

// Used for states that do not read the answer; ACK is simply one valid value.
constexpr uint8_t anyAnswer = core::handshakeAck;

// Pending and WAIT keep awaiting the same reply, and NAK goes back to sending the same message.
// CANCEL keeps the state but reports stopCancelled. The finish state stays put and keeps reporting
// finish, and state 0 does nothing.
INSTANTIATE_TEST_SUITE_P(
    States, UploadStepTable,
    ::testing::Values(
        StepCase{"StartingGoesOnToTheHeader", core::uploadStarting, anyAnswer,
                 core::uploadSendHeader, UploadAction::none},
        StepCase{"HeaderGoesOut", core::uploadSendHeader, anyAnswer, core::uploadAwaitHeaderReply,
                 UploadAction::sendHeader},
        StepCase{"HeaderUnanswered", core::uploadAwaitHeaderReply, core::handshakePending,
                 core::uploadAwaitHeaderReply, UploadAction::none},
        StepCase{"HeaderWait", core::uploadAwaitHeaderReply, core::handshakeWait,
                 core::uploadAwaitHeaderReply, UploadAction::none},
        StepCase{"HeaderNakSendsItAgain", core::uploadAwaitHeaderReply, core::handshakeNak,
                 core::uploadSendHeader, UploadAction::none},
        StepCase{"HeaderAckGoesOnToTheFirstPacket", core::uploadAwaitHeaderReply,
                 core::handshakeAck, core::uploadSendPacket, UploadAction::none},
        StepCase{"HeaderCancelStops", core::uploadAwaitHeaderReply, core::handshakeCancel,
                 core::uploadAwaitHeaderReply, UploadAction::stopCancelled},
        StepCase{"PacketGoesOut", core::uploadSendPacket, anyAnswer, core::uploadAwaitPacketReply,
                 UploadAction::sendPacket},
        StepCase{"PacketUnanswered", core::uploadAwaitPacketReply, core::handshakePending,
                 core::uploadAwaitPacketReply, UploadAction::none},
        StepCase{"PacketWait", core::uploadAwaitPacketReply, core::handshakeWait,
                 core::uploadAwaitPacketReply, UploadAction::none},
        StepCase{"PacketNakSendsTheSamePacket", core::uploadAwaitPacketReply, core::handshakeNak,
                 core::uploadSendPacket, UploadAction::none},
        StepCase{"PacketAckGoesOnToTheNext", core::uploadAwaitPacketReply, core::handshakeAck,
                 core::uploadSendPacket, UploadAction::none},
        StepCase{"PacketCancelStops", core::uploadAwaitPacketReply, core::handshakeCancel,
                 core::uploadAwaitPacketReply, UploadAction::stopCancelled},
        StepCase{"FinishEnds", core::uploadFinish, anyAnswer, core::uploadFinish,
                 UploadAction::finish},
        StepCase{"NoUploadDoesNothing", 0, anyAnswer, 0, UploadAction::none}),
    CaseName());

// Leaving the header state resets the position to the image start, whatever the answer. The first
// chunk is the smaller of the size and 84, every byte remains, and the stale packet 9 and offset
// 999 must not survive.
TEST(UploadStep, TheHeaderStartsAtTheImagesFirstByte)
{
    core::UploadPosition now;
    now.state = core::uploadSendHeader;
    now.packetNumber = 9;
    now.chunkOffset = 999;
    for (const auto& [size, firstChunk] : {std::pair{1, 1}, {84, 84}, {85, 84}, {512000, 84}})
    {
        const auto next = core::uploadStep(now, core::handshakeNak, size).next;
        EXPECT_EQ(next.packetNumber, 0);
        EXPECT_EQ(next.chunkOffset, 0);
        EXPECT_EQ(next.chunkSize, firstChunk);
        EXPECT_EQ(next.bytesRemaining, size);
    }
}

// The last packet is the one whose chunk covers all remaining bytes. Size 85 ends with a 1-byte
// chunk after one full 84-byte packet.
TEST(UploadStep, AnAcknowledgedLastPacketFinishes)
{
    core::UploadPosition now;
    now.state = core::uploadAwaitPacketReply;
    now.chunkSize = 84;
    now.bytesRemaining = 84;
    EXPECT_EQ(core::uploadStep(now, core::handshakeAck, 84).next.state, core::uploadFinish);

    now.chunkSize = 1;
    now.bytesRemaining = 1;
    EXPECT_EQ(core::uploadStep(now, core::handshakeAck, 85).next.state, core::uploadFinish);
}

// A tick that reads an answer already says what to send next. From packet 5, an ACK to a packet
// sends packet 6 and a NAK sends 5 again. An ACK to the header sends the packet at the current
// position.
TEST(UploadTick, SendsInTheTickThatTakesTheAnswer)
{
    struct Case
    {
        const char* name;
        uint8_t state;
        uint8_t handshake;
        int bytesRemaining;
        UploadAction action;
        uint8_t nextState;
        uint8_t nextPacket;
    };
    for (const auto& c : {
             Case{"Starting", core::uploadStarting, core::handshakeWait, 0,
                  UploadAction::sendHeader, core::uploadAwaitHeaderReply, 0},
             Case{"HeaderNak", core::uploadAwaitHeaderReply, core::handshakeNak, 300,
                  UploadAction::sendHeader, core::uploadAwaitHeaderReply, 0},
             Case{"HeaderAck", core::uploadAwaitHeaderReply, core::handshakeAck, 300,
                  UploadAction::sendPacket, core::uploadAwaitPacketReply, 5},
             Case{"PacketNak", core::uploadAwaitPacketReply, core::handshakeNak, 300,
                  UploadAction::sendPacket, core::uploadAwaitPacketReply, 5},
             Case{"PacketAck", core::uploadAwaitPacketReply, core::handshakeAck, 300,
                  UploadAction::sendPacket, core::uploadAwaitPacketReply, 6},
             Case{"LastPacketAck", core::uploadAwaitPacketReply, core::handshakeAck, 84,
                  UploadAction::finish, core::uploadFinish, 5},
             Case{"Waiting", core::uploadAwaitPacketReply, core::handshakePending, 300,
                  UploadAction::none, core::uploadAwaitPacketReply, 5},
             Case{"Cancelled", core::uploadAwaitPacketReply, core::handshakeCancel, 300,
                  UploadAction::stopCancelled, core::uploadAwaitPacketReply, 5},
         })
    {
        core::UploadPosition now;
        now.state = c.state;
        now.packetNumber = 5;
        now.chunkSize = 84;
        now.bytesRemaining = c.bytesRemaining;
        const auto step = core::uploadStepsOfOneTick(now, c.handshake, 600);
        EXPECT_EQ(step.action, c.action) << c.name;
        EXPECT_EQ(int(step.next.state), int(c.nextState)) << c.name;
        if (c.state != core::uploadStarting)
            EXPECT_EQ(int(step.next.packetNumber), int(c.nextPacket)) << c.name;
    }
}

// A pending handshake becomes ACK only when the latest counted answer was an ACK; any stored
// answer that is not pending is left as it is. After a NAK the packet went out again, so pending
// there means the repeat has not been acknowledged.
TEST(AcknowledgeTimer, TakesOnlySilenceAfterTheAckAsAnAck)
{
    using core::handshakeAck, core::handshakeNak, core::handshakePending, core::handshakeWait,
        core::handshakeCancel;
    struct Case
    {
        const char* name;
        std::vector<core::Handshake> answers; // counted in this order, the last one stored
        uint8_t before;                       // the last handshake when the timer fires
        uint8_t after;
    };
    for (const auto& c : {
             Case{"NextMessageUnanswered", {handshakeAck}, handshakePending, handshakeAck},
             Case{"AckNotYetTaken", {handshakeAck}, handshakeAck, handshakeAck},
             Case{"Wait", {handshakeAck, handshakeWait}, handshakeWait, handshakeWait},
             Case{"Nak", {handshakeAck, handshakeNak}, handshakeNak, handshakeNak},
             Case{"Cancel", {handshakeAck, handshakeCancel}, handshakeCancel, handshakeCancel},
             // The packet went out again after a NAK: the loader has not acknowledged it.
             Case{"SentAgainAfterANak",
                  {handshakeAck, handshakeNak},
                  handshakePending,
                  handshakePending},
             Case{"SentAgainAfterNaksThenAcked",
                  {handshakeAck, handshakeNak, handshakeNak, handshakeAck},
                  handshakePending,
                  handshakeAck},
         })
    {
        core::HandshakeCounter counter;
        for (const auto answer : c.answers)
            counter.count(answer);
        // The value the timer finds. Pending means a message went out and has had no reply yet.
        std::atomic<uint8_t> last{c.before};
        core::takeSilenceAsAcknowledged(last, counter);
        EXPECT_EQ(int(last.load()), int(c.after)) << c.name;
    }
}

//==============================================================================
// Whole uploads, step by step, to the simulated loader: what the editor's timer does, without
// the timer.

struct Run
{
    bool finished = false;
    bool cancelled = false;
    std::vector<std::string> complaints;
};

// Returns when the machine reports finish or cancel. maxSteps bounds uploads that would otherwise
// wait for ever, as on WAIT or an unanswered header.
Run upload(const Bytes& image, SimulatedLoader& loader, int maxSteps = 100000)
{
    const int size = static_cast<int>(image.size());
    Run run;
    core::UploadPosition position;
    std::atomic<uint8_t> lastHandshake{core::handshakeWait};
    core::HandshakeCounter answers;
    bool ackTimerArmed = false;

    // Marks the handshake pending before the loader sees the message, so a silent loader leaves it
    // pending for the next tick.
    const auto send = [&](const uint8_t* message, int length)
    {
        lastHandshake = core::handshakePending;
        const auto outcome = loader.receive(message, length);
        if (!outcome.complaint.empty())
            run.complaints.push_back(outcome.complaint);
        if (!outcome.reply)
            return;
        // The editor's own reading of the loader's answer.
        const auto& reply = *outcome.reply;
        const auto incoming = core::classifyIncoming(reply.data(), static_cast<int>(reply.size()));
        // ASSERT here returns only from the lambda: the failure is recorded and the upload goes
        // on.
        ASSERT_EQ(incoming.kind, core::IncomingKind::fileDumpHandshake);
        const auto handshake = core::readHandshakeReply(reply.data() + 1);
        lastHandshake = static_cast<uint8_t>(handshake.handshake);
        answers.count(handshake.handshake);
        // Only an ACK arms the acknowledge timer, so silence counts as an answer only after one.
        if (handshake.handshake == core::handshakeAck)
            ackTimerArmed = true;
    };

    for (int i = 0; i < maxSteps; ++i)
    {
        // Each pass is one timer tick, and the action is carried out against the position the step
        // produced.
        const auto step = core::uploadStepsOfOneTick(position, lastHandshake, size);
        position = step.next;
        switch (step.action)
        {
        case UploadAction::sendHeader:
        {
            const auto header = core::makeFileDumpHeader(size);
            send(header.data(), static_cast<int>(header.size()));
            break;
        }
        case UploadAction::sendPacket:
        {
            uint8_t packet[core::fileDumpPacketMaxSize];
            // position is already step.next, so chunkOffset and chunkSize belong to the packet
            // this action sends, including a resend after a NAK.
            const int length = core::makeFileDumpPacket(packet, image.data() + position.chunkOffset,
                                                        position.chunkSize, position.packetNumber);
            send(packet, length);
            break;
        }
        case UploadAction::stopCancelled:
            run.cancelled = true;
            return run;
        case UploadAction::finish:
        {
            // The end-of-file message is sent without waiting for its answer, and the upload
            // counts as finished once it is out.
            const auto end = core::makeFileDumpEndOfFile();
            send(end.data(), static_cast<int>(end.size()));
            run.finished = true;
            return run;
        }
        case UploadAction::none:
            // Nothing answered the message sent after an ACK: the acknowledge timer's 5 ms run
            // out.
            if (ackTimerArmed && lastHandshake == core::handshakePending)
            {
                // Disarmed, so one ACK lets at most one silence count as acknowledged.
                ackTimerArmed = false;
                core::takeSilenceAsAcknowledged(lastHandshake, answers);
            }
            break;
        }
    }
    return run;
}

class WholeUpload : public ::testing::TestWithParam<UploadSize>
{
};

TEST_P(WholeUpload, TheLoaderReceivesTheFileByteForByte)
{
    // The loader's reassembled bytes and its logged message order are both compared with what this
    // size calls for.
    const auto image = firmwareFile(GetParam().size);
    SimulatedLoader loader;
    const auto run = upload(image, loader);

    EXPECT_TRUE(run.finished);
    EXPECT_THAT(run.complaints, ::testing::IsEmpty());
    EXPECT_EQ(loader.file(), image);
    EXPECT_EQ(loader.log(), loaderLogOfWholeFile(GetParam().size));
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeUpload, ::testing::ValuesIn(uploadSizes), CaseName());

// 200 bytes make packets of 84, 84 and 32. The first header is refused, and the second header and
// packet 0 are accepted. Packet 1 is refused once and goes out again.
TEST(UploadAnswers, NakOnTheHeaderAndOnAPacketSendsTheSameAgain)
{
    const auto image = firmwareFile(200);
    SimulatedLoader loader;
    loader.scriptAnswers({Answer::nak, Answer::ack, Answer::ack, Answer::nak});
    const auto run = upload(image, loader);

    EXPECT_TRUE(run.finished);
    EXPECT_EQ(loader.file(), image);
    EXPECT_EQ(loader.log(), (std::vector<std::string>{"header 200", "header 200", "packet 0",
                                                      "packet 1", "packet 1", "packet 2", "end"}));
}

// 300 bytes make four packets. ACKs take the header and packets 0 to 2, then packet 3 is refused
// 500 times, so the loader receives 4 + 500 packets: there is no retry limit.
TEST(UploadAnswers, ANakStormIsRepeatedWithoutLimit)
{
    const auto image = firmwareFile(300);
    SimulatedLoader loader;
    std::vector<Answer> script(4, Answer::ack);
    script.insert(script.end(), 500, Answer::nak);
    loader.scriptAnswers(script);
    const auto run = upload(image, loader);

    EXPECT_TRUE(run.finished);
    EXPECT_EQ(loader.file(), image);
    EXPECT_EQ(loader.packetsReceived(), 4 + 500);
}

TEST(UploadAnswers, CancelStopsAndNothingMoreOfTheFileGoesOut)
{
    // Cancel on message 0 stops at the header. Cancel on message 3, after the header and packets 0
    // and 1, stops at packet 2. No end-of-file follows in either case.
    for (const int cancelledMessage : {0, 3})
    {
        SCOPED_TRACE(cancelledMessage);
        SimulatedLoader loader;
        std::vector<Answer> script(static_cast<std::size_t>(cancelledMessage), Answer::ack);
        script.push_back(Answer::cancel);
        loader.scriptAnswers(script);
        const auto run = upload(firmwareFile(1000), loader);

        EXPECT_TRUE(run.cancelled);
        EXPECT_EQ(loader.log().size(), static_cast<std::size_t>(cancelledMessage + 1));
    }
}

// WAIT on packet 1 leaves the handshake at WAIT, which is not pending, so the silence rule never
// applies and the upload holds until the step limit.
TEST(UploadAnswers, WaitHoldsTheUploadWhereItStands)
{
    SimulatedLoader loader;
    loader.scriptAnswers({Answer::ack, Answer::ack, Answer::wait});
    const auto run = upload(firmwareFile(1000), loader, 10000);

    EXPECT_FALSE(run.finished);
    EXPECT_FALSE(run.cancelled);
    EXPECT_EQ(loader.log().back(), "packet 1");
    EXPECT_EQ(loader.packetsReceived(), 2);
}

// Packet 1 gets no reply. The ACK to packet 0 armed the timer, so the silence counts as an ACK and
// the log matches a fully answered upload.
TEST(UploadAnswers, SilenceAfterAnAckCountsAsAnAck)
{
    const auto image = firmwareFile(300);
    SimulatedLoader loader;
    loader.scriptAnswers({Answer::ack, Answer::ack, Answer::none});
    const auto run = upload(image, loader);

    EXPECT_TRUE(run.finished);
    EXPECT_EQ(loader.file(), image);
    EXPECT_EQ(loader.log(), loaderLogOfWholeFile(300));
}

// No ACK came before the silent header, so the timer is never armed and the handshake stays
// pending.
TEST(UploadAnswers, AnUnansweredHeaderWaits)
{
    SimulatedLoader loader;
    loader.scriptAnswers({Answer::none});
    const auto run = upload(firmwareFile(300), loader, 10000);

    EXPECT_FALSE(run.finished);
    EXPECT_EQ(loader.log(), std::vector<std::string>{"header 300"});
}
} // namespace
