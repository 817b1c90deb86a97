/*
 * Tests the reply readers and the sorting of incoming messages. Each reader takes the bytes after
 * F0, so b0 is the maker byte and b2 the reply code. Frames come from the test helpers. The tests
 * fix where each field sits, how many bytes each reply code needs, and how classifyIncoming sets
 * the kind, the available bytes and the file-dump flag.
 */
#include "core/DeviceReplies.h"
#include "core/DeviceProtocol.h"
#include "tests/support/CaseNames.h"
#include "tests/support/DeviceFrames.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
// A reader applied to a whole frame: readers take the bytes after F0.
template <typename Reader> auto read(Reader reader, const Bytes& frame)
{
    return reader(frame.data() + 1);
}

TEST(StatusReplyLayout, ReadsItsBytesFromB3On)
{
    // After F0, the bytes are: b2 = 0x02, the status code; b3, lowestEditorVersion; b4 = 0x55,
    // which is skipped; then model, major, minor and loader mode at b5 to b8.
    const auto s =
        read(core::readStatusReply, frames::device({0x02, 0x01, 0x55, 0x02, 0x01, 0x07, 0x01}));
    EXPECT_EQ(s.lowestEditorVersion, 1);
    EXPECT_EQ(s.modelId, 2);
    EXPECT_EQ(s.firmwareMajor, 1);
    EXPECT_EQ(s.firmwareMinor, 7);
    EXPECT_EQ(s.loaderMode, 1);
}

TEST(ReplyLayouts, ShorterMessagesCannotBeTheReply)
{
    struct Case
    {
        uint8_t code;
        int size;
    };
    // A status reply needs b0 to b8, nine bytes. Codes with no reply layout give 0.
    for (const auto& c :
         {Case{0x02, 9}, Case{0x08, 7}, Case{0x09, 103}, Case{0x0C, 45}, Case{0x0F, 31},
          Case{0x12, 7}, Case{0x00, 0}, Case{0x01, 0}, Case{0x0B, 0}, Case{0x7F, 0}})
        EXPECT_EQ(core::replyLayoutSize(c.code), c.size) << std::hex << int(c.code);
}

TEST(ProgramParamReply, PositionAndValueAreOneByteGroups)
{
    struct Case
    {
        Bytes frame;
        int position;
        int value;
    };
    // Position and value are each a one-byte group: a header, then a data byte. Header 0x40 puts
    // the top bit back, so 0x10 reads as 144 and 0x40 reads as 192.
    for (const auto& c : {Case{frames::device({0x08, 0x00, 0x08, 0x00, 0x40}), 8, 64},
                          Case{frames::device({0x08, 0x00, 0x08, 0x40, 0x40}), 8, 192},
                          Case{frames::device({0x08, 0x40, 0x10, 0x00, 0x01}), 144, 1},
                          Case{frames::device({0x08, 0x00, 0x61, 0x00, 0x7F}), 97, 127}})
    {
        SCOPED_TRACE(toHex(c.frame));
        const auto reply = read(core::readProgramParamReply, c.frame);
        EXPECT_EQ(reply.position, c.position);
        EXPECT_EQ(reply.value, c.value);
    }
}

TEST(PresetNameReply, ReadsUpToTheFirstZeroByte)
{
    // Reading stops at the first zero: the 'X' after it is ignored, and a leading zero gives an
    // empty name.
    EXPECT_EQ(read(core::readPresetNameReply,
                   frames::presetNameReply(Bytes{'C', 'h', 'o', 'r', 'a', 'l', 'e', 0, 'X'})),
              "Chorale");
    EXPECT_EQ(read(core::readPresetNameReply, frames::presetNameReply(Bytes{0, 'A', 'B'})), "");
}

TEST(PresetNameReply, EachByteIsTheCharacterWithThatCode)
{
    // 0xE9 reads as U+00E9, written here through its UTF-8 bytes.
    EXPECT_EQ(read(core::readPresetNameReply, frames::presetNameReply(Bytes{0xE9, 't', 0xE9})),
              juce::String(juce::CharPointer_UTF8("\xc3\xa9t\xc3\xa9")));
}

TEST(PresetNameReply, HoldsThirtyFiveCharacters)
{
    // With no zero in the field, all 35 bytes are read; the 'y' at index 34 shows that the last
    // one is included.
    Bytes full(core::maxPresetNameLength, 'x');
    full[34] = 'y';
    const auto name = read(core::readPresetNameReply, frames::presetNameReply(Bytes(full)));
    EXPECT_EQ(name.length(), 35);
    EXPECT_EQ(name.getLastCharacter(), 'y');
}

TEST(ProgramDumpReply, ReadsTheSlotAndTheProgramInDumpOrder)
{
    std::array<uint8_t, core::dumpLength> program{};
    // The values start at 1, so no byte is zero and each position differs; a shifted read would
    // show.
    for (size_t j = 0; j < program.size(); ++j)
        program[j] = static_cast<uint8_t>(j + 1);

    const auto reply = read(core::readProgramDumpReply, frames::programDumpReply(4, program));
    EXPECT_EQ(reply.slot, 4);
    EXPECT_EQ(reply.dump, program);
}

TEST(SystemDumpReply, ReadsEverySystemParameterFromB5On)
{
    std::array<uint8_t, core::systemParamCount> system{};
    for (size_t i = 0; i < system.size(); ++i)
        system[i] = static_cast<uint8_t>(40 + i);

    EXPECT_EQ(read(core::readSystemDumpReply, frames::systemDumpReply(system)), system);
}

TEST(HandshakeReply, IsTheSubIdFromWaitOnAndTheByteAfterIt)
{
    struct Case
    {
        uint8_t subId;
        core::Handshake handshake;
    };
    for (const auto& c :
         {Case{core::fileDumpWait, core::handshakeWait},
          Case{core::fileDumpCancel, core::handshakeCancel},
          Case{core::fileDumpNak, core::handshakeNak}, Case{core::fileDumpAck, core::handshakeAck}})
    {
        // The sub-ID gives the handshake and the next byte gives the data. The 0x55 after it is
        // not read.
        const auto reply = read(core::readHandshakeReply, frames::handshake(c.subId, 0x23, 0x55));
        EXPECT_EQ(reply.handshake, c.handshake) << int(c.subId);
        EXPECT_EQ(reply.data, 0x23);
    }
}

struct ClassifyCase : NamedCase<>
{
    Bytes message;
    core::IncomingKind kind;
    int available;
    bool fileDump;
};

void PrintTo(const ClassifyCase& c, std::ostream* os)
{
    *os << c.name << " [" << toHex(c.message) << "]";
}

class ClassifyIncomingTest : public ::testing::TestWithParam<ClassifyCase>
{
};

TEST_P(ClassifyIncomingTest, SortsTheMessageByWhatItsBytesHold)
{
    const auto& c = GetParam();
    const auto incoming =
        core::classifyIncoming(c.message.data(), static_cast<int>(c.message.size()));
    EXPECT_EQ(incoming.kind, c.kind);
    EXPECT_EQ(incoming.fileDump, c.fileDump);
    // A message that is not system-exclusive gets no length, and an oversized one gets no
    // available count, so those are checked only for the other kinds.
    if (c.kind != core::IncomingKind::notSysEx)
        EXPECT_EQ(incoming.length, static_cast<int>(c.message.size()) - 1);
    if (c.kind != core::IncomingKind::notSysEx && c.kind != core::IncomingKind::oversized)
        EXPECT_EQ(incoming.available, c.available);
}

// F0, bytesAfterF0 - 1 bytes, F7.
Bytes sysExOfLength(int bytesAfterF0)
{
    // The message is bytesAfterF0 + 1 bytes long, so its length after F0 is bytesAfterF0, counting
    // F7.
    Bytes m(static_cast<size_t>(bytesAfterF0 + 1), 0x55);
    m.front() = 0xF0;
    m.back() = 0xF7;
    return m;
}

// Without F7 the status frame still sorts as a reply with nine bytes available: available counts
// the bytes after F0 and leaves out a closing F7.
Bytes withoutF7(Bytes frame)
{
    frame.pop_back();
    return frame;
}

using Kind = core::IncomingKind;

// A status needs 9 available bytes, so one byte short sorts as other. A handshake needs 4: an ACK
// with only 3 stays other but is still flagged as a file dump, while a file dump with 2 is not
// flagged at all.
INSTANTIATE_TEST_SUITE_P(
    Messages, ClassifyIncomingTest,
    ::testing::Values(
        ClassifyCase{"NoteOn", {0x90, 60, 100}, Kind::notSysEx, 0, false},
        ClassifyCase{"Empty", {}, Kind::notSysEx, 0, false},
        ClassifyCase{"LongerThanTheBuffer", sysExOfLength(core::sysExBufferSize + 1),
                     Kind::oversized, 0, false},
        ClassifyCase{"AsLongAsTheBuffer", sysExOfLength(core::sysExBufferSize), Kind::other,
                     core::sysExBufferSize - 1, false},
        ClassifyCase{"NothingButFraming", {0xF0, 0xF7}, Kind::other, 0, false},
        ClassifyCase{"Status", frames::statusReply(1, 2, 1, 10), Kind::deviceReply, 9, false},
        ClassifyCase{"StatusOneByteShort", frames::device({0x02, 1, 0, 2, 1, 10}), Kind::other, 8,
                     false},
        ClassifyCase{"StatusWithoutF7", withoutF7(frames::statusReply(1, 2, 1, 10)),
                     Kind::deviceReply, 9, false},
        ClassifyCase{"UnknownCode", frames::device({0x55, 1, 2, 3, 4, 5, 6}), Kind::other, 9,
                     false},
        ClassifyCase{"Ack", frames::handshake(core::fileDumpAck, 0x05), Kind::fileDumpHandshake, 4,
                     true},
        ClassifyCase{"CancelFromAnyDevice", frames::handshake(core::fileDumpCancel, 0x07, 0x55),
                     Kind::fileDumpHandshake, 4, true},
        ClassifyCase{"AckWithoutItsPacket", frames::fileDump(0x00, core::fileDumpAck, {}),
                     Kind::other, 3, true},
        ClassifyCase{"EndOfFile", frames::fileDump(0x00, core::fileDumpEndOfFile, {0x00}),
                     Kind::other, 4, true},
        ClassifyCase{
            "FileDumpTooShortToName", {0xF0, core::fileDumpId, 0x00, 0xF7}, Kind::other, 2, false},
        // The reply code decides whatever b0 says: a File Dump message can be read as a reply.
        ClassifyCase{"StatusCodeInAFileDump",
                     frames::fileDump(0x00, core::replyStatus, {1, 0, 2, 1, 10, 0}),
                     Kind::deviceReply, 9, true}),
    CaseName());
} // namespace
