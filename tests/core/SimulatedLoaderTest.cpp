/*
 * Tests a simulated firmware loader that takes a file-dump transfer one message at a time: a
 * header, numbered packets, an end of file and a cancel. Each receive returns an Outcome holding a
 * complaint, an optional reply and whether the file is now complete. scriptAnswers sets, in order,
 * the answers it gives to headers and packets, and it gives ACK once the script runs out. The
 * tests cover refusals, packets that crossed an answer that stopped or held the transfer, keeping
 * only acknowledged data, and reading the release a file holds.
 */
#include "tests/support/SimulatedLoader.h"
#include "core/DeviceReplies.h"
#include "core/FileDump.h"
#include "tests/support/CaseNames.h"
#include "tests/support/DeviceFrames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace
{
// The buffer is sized for the largest packet, and makeFileDumpPacket returns the length it wrote,
// so the resize trims the packet to its true length.
Bytes packetOf(const Bytes& data, uint8_t number)
{
    Bytes packet(core::fileDumpPacketMaxSize);
    packet.resize(static_cast<std::size_t>(core::makeFileDumpPacket(
        packet.data(), data.data(), static_cast<int>(data.size()), number)));
    return packet;
}

// A packet changed after it was built, its checksum made right again.
Bytes altered(Bytes packet, const std::function<void(Bytes&)>& change)
{
    // The checksum sits in the second-to-last byte and is recomputed after the change, so the
    // loader refuses the altered field itself and not a broken checksum.
    change(packet);
    packet[packet.size() - 2] =
        core::fileDumpChecksum(packet.data(), static_cast<int>(packet.size()));
    return packet;
}

SimulatedLoader::Outcome take(SimulatedLoader& loader, const Bytes& message)
{
    return loader.receive(message.data(), static_cast<int>(message.size()));
}

// What a careful loader refuses, after a header for a 100-byte file that it accepted.
struct RefusalCase : NamedCase<>
{
    // Messages sent first; each of them must pass without a complaint.
    std::vector<Bytes> before;
    Bytes refused;
    // A part of the expected complaint, matched as a substring.
    const char* complaint;
    // Whether the refusal comes with a reply; when it does, byte 3 of that reply must be NAK.
    bool answeredWithNak;
    // How the loader answers the headers and packets before, then ACK.
    std::vector<SimulatedLoader::Answer> answers = {};
};

class LoaderRefuses : public ::testing::TestWithParam<RefusalCase>
{
};

// Every case fails to complete the file, whether or not the refusal is answered.
TEST_P(LoaderRefuses, WithAComplaint)
{
    const auto& c = GetParam();
    SimulatedLoader loader;
    loader.scriptAnswers(c.answers);
    for (const auto& message : c.before)
        EXPECT_EQ(take(loader, message).complaint, "");

    const auto outcome = take(loader, c.refused);
    EXPECT_THAT(outcome.complaint, ::testing::HasSubstr(c.complaint));
    EXPECT_EQ(outcome.reply.has_value(), c.answeredWithNak);
    if (outcome.reply)
        EXPECT_EQ((*outcome.reply)[3], core::fileDumpNak);
    EXPECT_FALSE(outcome.fileComplete);
}

// A full packet carries 84 bytes, so 100 bytes split into 84 + 16 and 300 bytes into 84 + 84 + 84
// + 48; several cases below rely on these splits.
const Bytes header100 = core::makeFileDumpHeader(100);
const Bytes full(84, 0xC5);
const Bytes header300 = core::makeFileDumpHeader(300);
using A = SimulatedLoader::Answer;

// Refusals that come after a cancel, or before any accepted header, get no NAK. In the cancel
// cases the script ACKs the header and packet 0 and cancels packet 1. Packets 2 and 3 are then
// allowed to cross the cancel, so packet 4 is refused. A packet out of turn is refused at once. A
// crossing packet with a broken checksum is still refused with a NAK. After a NAK on packet 1,
// packet 2 may cross once, but sending it again while 1 is due is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderRefuses,
    ::testing::Values(
        RefusalCase{
            "PacketBeforeAHeader", {}, packetOf(full, 0), "without an accepted header", false},
        RefusalCase{"HeaderOfAnotherFileType",
                    {},
                    altered(header100, [](Bytes& h) { h[9] = 'X'; }),
                    "another layout",
                    false},
        RefusalCase{"HeaderOfAnEmptyFile", {}, core::makeFileDumpHeader(0), "cannot hold", true},
        RefusalCase{
            "HeaderOfATooLargeFile", {}, core::makeFileDumpHeader(512001), "cannot hold", true},
        RefusalCase{"CountByteOff",
                    {header100},
                    altered(packetOf(full, 0), [](Bytes& p) { p[6] = 0x5E; }),
                    "count byte",
                    true},
        RefusalCase{"WrongChecksum",
                    {header100},
                    []
                    {
                        // Flipping the lowest bit of the checksum byte leaves every other byte as
                        // built.
                        auto p = packetOf(full, 0);
                        p[p.size() - 2] ^= 0x01;
                        return p;
                    }(),
                    "checksum",
                    true},
        RefusalCase{"PacketNumberNotDue", {header100}, packetOf(full, 1), "packet 1 where 0", true},
        RefusalCase{"GroupHeaderBitBeyondItsRun",
                    {header100, packetOf(full, 0)},
                    altered(packetOf(Bytes(16, 0x01), 1), [](Bytes& p) { p[7 + 16] = 0x01; }),
                    "bits beyond its run",
                    true},
        RefusalCase{"ShortPacketBeforeTheLast",
                    {header100},
                    packetOf(Bytes(83, 0x01), 0),
                    "short packet",
                    true},
        RefusalCase{"MoreThanAnnounced",
                    {header100, packetOf(full, 0)},
                    packetOf(Bytes(17, 0x01), 1),
                    "more bytes",
                    true},
        RefusalCase{"EndBeforeTheWholeFile",
                    {header100, packetOf(full, 0)},
                    core::makeFileDumpEndOfFile(),
                    "before the whole file",
                    false},
        // The editor can be at most one packet ahead per ACK given: here two.
        RefusalCase{
            "MorePacketsAfterACancelThanTheAcksAllow",
            {header300, packetOf(full, 0), packetOf(full, 1), packetOf(full, 2), packetOf(full, 3)},
            packetOf(Bytes(48, 0x01), 4),
            "without an accepted header",
            false,
            {A::ack, A::ack, A::cancel}},
        RefusalCase{"APacketAfterACancelOutOfTurn",
                    {header300, packetOf(full, 0), packetOf(full, 1)},
                    packetOf(full, 3),
                    "without an accepted header",
                    false,
                    {A::ack, A::ack, A::cancel}},
        RefusalCase{"APacketAfterTheCancelThatEndedTheTransfer",
                    {header300, packetOf(full, 0), packetOf(full, 1), core::makeFileDumpCancel()},
                    packetOf(full, 2),
                    "without an accepted header",
                    false,
                    {A::ack, A::ack, A::cancel}},
        RefusalCase{"APacketAfterACancelledHeader",
                    {header300},
                    packetOf(full, 0),
                    "without an accepted header",
                    false,
                    {A::cancel}},
        // Only the first crossed the NAK; sending it again leaves the refused packet out.
        RefusalCase{"ThePacketAfterANakAgainInsteadOfTheRefusedOne",
                    {header300, packetOf(full, 0), packetOf(full, 1), packetOf(full, 2)},
                    packetOf(full, 2),
                    "packet 2 where 1 was due",
                    true,
                    {A::ack, A::ack, A::nak}},
        RefusalCase{"ABrokenPacketCrossingACancel",
                    {header300, packetOf(full, 0), packetOf(full, 1)},
                    []
                    {
                        // Packet 2 may cross the cancel, but a broken checksum is refused even on
                        // a crossing packet.
                        auto p = packetOf(full, 2);
                        p[p.size() - 2] ^= 0x01;
                        return p;
                    }(),
                    "checksum",
                    true,
                    {A::ack, A::ack, A::cancel}}),
    CaseName());

// Packets the editor sent before it read an answer that stopped or held the transfer: they pass
// without a complaint or an answer, logged as crossing it, and none of their bytes is kept.
struct CrossingCase : NamedCase<>
{
    // The answer the loader gives to packet 1, after ACKing the header and packet 0.
    SimulatedLoader::Answer answer;
    // How many packets, starting with number 2, are sent after that answer.
    int crossing;
    // The word the log uses for that answer.
    const char* logged;
};

class LoaderLetsPass : public ::testing::TestWithParam<CrossingCase>
{
};

// The first crossing packet is full and the second carries the last 48 bytes of the 300. Each
// crossing packet is logged but gets no reply and no complaint.
TEST_P(LoaderLetsPass, PacketsThatCrossedItsAnswer)
{
    const auto& c = GetParam();
    SimulatedLoader loader;
    loader.scriptAnswers({A::ack, A::ack, c.answer});
    for (const auto& message : {header300, packetOf(full, 0), packetOf(full, 1)})
        EXPECT_EQ(take(loader, message).complaint, "");

    std::vector<std::string> expected{"header 300", "packet 0", "packet 1"};
    for (int k = 0; k < c.crossing; ++k)
    {
        const auto number = static_cast<uint8_t>(2 + k);
        const auto outcome = take(loader, packetOf(k == 0 ? full : Bytes(48, 0x01), number));
        EXPECT_EQ(outcome.complaint, "") << int(number);
        EXPECT_FALSE(outcome.reply.has_value()) << int(number);
        expected.push_back("packet " + std::to_string(number) + " crossed the " + c.logged);
    }
    EXPECT_EQ(loader.log(), expected);

    // After a WAIT or NAK the transfer goes on from the answered packet, as if nothing had
    // crossed it.
    if (c.answer == A::cancel)
        return;
    const Bytes last(48, 0x01);
    // The resent packet 1 is answered with ACK 1, so the transfer resumes from the answered
    // packet.
    EXPECT_EQ(*take(loader, packetOf(full, 1)).reply, frames::handshake(core::fileDumpAck, 1));
    EXPECT_EQ(take(loader, packetOf(full, 2)).complaint, "");
    EXPECT_EQ(take(loader, packetOf(last, 3)).complaint, "");
    EXPECT_TRUE(take(loader, core::makeFileDumpEndOfFile()).fileComplete);
    Bytes file;
    for (int k = 0; k < 3; ++k)
        file.insert(file.end(), full.begin(), full.end());
    file.insert(file.end(), last.begin(), last.end());
    // The file must be 3 × 84 + 48 = 300 bytes; if any crossing packet had been kept, its bytes
    // would show up twice.
    EXPECT_EQ(loader.file(), file);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderLetsPass,
    ::testing::Values(CrossingCase{"OnePacketAfterACancel", A::cancel, 1, "cancel"},
                      CrossingCase{"AsManyAsTheAcksAfterACancel", A::cancel, 2, "cancel"},
                      CrossingCase{"OnePacketAfterAWait", A::wait, 1, "wait"},
                      CrossingCase{"OnePacketAfterANak", A::nak, 1, "nak"}),
    CaseName());

// The 90-byte file splits into 84 + 6. Descending byte values make any misplaced byte show. The
// NAK on the first packet 0 means only the resent copy is kept. Nothing is exposed until the end
// of file, and the end itself gets no reply, while the log still records both copies of packet 0.
TEST(SimulatedLoader, KeepsOnlyWhatItAcknowledgedAndHoldsTheFileAtItsEnd)
{
    SimulatedLoader loader;
    loader.scriptAnswers({SimulatedLoader::Answer::ack, SimulatedLoader::Answer::nak});
    Bytes file(90);
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<uint8_t>(0xFF - i);
    const Bytes first(file.begin(), file.begin() + 84);
    const Bytes last(file.begin() + 84, file.end());

    EXPECT_EQ(*take(loader, core::makeFileDumpHeader(90)).reply,
              frames::handshake(core::fileDumpAck, 0));
    EXPECT_EQ(*take(loader, packetOf(first, 0)).reply, frames::handshake(core::fileDumpNak, 0));
    EXPECT_EQ(*take(loader, packetOf(first, 0)).reply, frames::handshake(core::fileDumpAck, 0));
    EXPECT_EQ(*take(loader, packetOf(last, 1)).reply, frames::handshake(core::fileDumpAck, 1));
    EXPECT_TRUE(loader.file().empty());

    const auto end = take(loader, core::makeFileDumpEndOfFile());
    EXPECT_TRUE(end.fileComplete);
    EXPECT_FALSE(end.reply.has_value());
    EXPECT_EQ(loader.file(), file);
    EXPECT_EQ(loader.log(),
              (std::vector<std::string>{"header 90", "packet 0", "packet 0", "packet 1", "end"}));
}

TEST(SimulatedLoader, ReadsTheReleaseOfAFileAsItsNewFirmware)
{
    const auto fileOf = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
    // The two three-digit fields after the marker give major × 100 + minor, so 001 and 005 make
    // 105. A field cut to two digits, or a missing marker, yields nullopt.
    EXPECT_EQ(SimulatedLoader::releaseIn(fileOf("abVersionMa:ACPU  001 005")), 105);
    EXPECT_EQ(SimulatedLoader::releaseIn(fileOf("abVersionMa:ACPU  001 00")), std::nullopt);
    EXPECT_EQ(SimulatedLoader::releaseIn(fileOf("no release here")), std::nullopt);
}
} // namespace
