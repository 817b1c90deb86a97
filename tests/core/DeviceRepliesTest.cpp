#include "editor/core/DeviceReplies.h"
#include "editor/core/DeviceProtocol.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
TEST(StatusReplyLayout, ReadsItsBytesFromB3On)
{
    const std::array<uint8_t, 9> b{0x7D, 0x1E, 0x02, 0x01, 0x55, 0x02, 0x01, 0x07, 0x01};
    const auto s = core::readStatusReply(b.data());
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
    for (const auto& c :
         {Case{0x02, 9}, Case{0x08, 7}, Case{0x09, 103}, Case{0x0C, 45}, Case{0x0F, 31},
          Case{0x12, 7}, Case{0x00, 0}, Case{0x01, 0}, Case{0x0B, 0}, Case{0x7F, 0}})
        EXPECT_EQ(core::replyLayoutSize(c.code), c.size) << std::hex << int(c.code);
}

TEST(ProgramParamReply, PositionAndValueAreOneByteGroups)
{
    struct Case
    {
        std::array<uint8_t, 7> b;
        int position;
        int value;
    };
    for (const auto& c : {Case{{0x7D, 0x1E, 0x08, 0x00, 0x08, 0x00, 0x40}, 8, 64},
                          Case{{0x7D, 0x1E, 0x08, 0x00, 0x08, 0x40, 0x40}, 8, 192},
                          Case{{0x7D, 0x1E, 0x08, 0x40, 0x10, 0x00, 0x01}, 144, 1},
                          Case{{0x7D, 0x1E, 0x08, 0x00, 0x61, 0x00, 0x7F}, 97, 127}})
    {
        const auto reply = core::readProgramParamReply(c.b.data());
        EXPECT_EQ(reply.position, c.position);
        EXPECT_EQ(reply.value, c.value);
    }
}

// A name reply: b0 to b4, then the 35 name bytes in five 7-bit groups.
std::array<uint8_t, 45> nameReply(const std::vector<uint8_t>& nameBytes)
{
    std::array<uint8_t, 45> b{0x7D, 0x1E, 0x0C, 0x00, 0x00};
    uint8_t plain[35] = {};
    std::copy(nameBytes.begin(), nameBytes.end(), plain);
    core::pack7BitGroups(b.data() + 5, plain, 35);
    return b;
}

TEST(PresetNameReply, ReadsUpToTheFirstZeroByte)
{
    EXPECT_EQ(core::readPresetNameReply(nameReply({'L', 'e', 's', 'l', 'i', 'e', 0, 'X'}).data()),
              "Leslie");
    EXPECT_EQ(core::readPresetNameReply(nameReply({0, 'A', 'B'}).data()), "");
}

TEST(PresetNameReply, EachByteIsTheCharacterWithThatCode)
{
    EXPECT_EQ(core::readPresetNameReply(nameReply({0xE9, 't', 0xE9}).data()),
              juce::String(juce::CharPointer_UTF8("\xc3\xa9t\xc3\xa9")));
}

TEST(PresetNameReply, HoldsThirtyFiveCharacters)
{
    std::vector<uint8_t> full(35, 'x');
    full[34] = 'y';
    const auto name = core::readPresetNameReply(nameReply(full).data());
    EXPECT_EQ(name.length(), 35);
    EXPECT_EQ(name.getLastCharacter(), 'y');
}

TEST(ProgramDumpReply, ReadsTheSlotAndTheProgramInDumpOrder)
{
    std::array<uint8_t, 5 + core::dumpLength> b{core::manufacturerId, core::familyByte,
                                                core::replyProgramDump, 0x00, 0x04};
    for (int j = 0; j < core::dumpLength; ++j)
        b[static_cast<size_t>(5 + j)] = static_cast<uint8_t>(j + 1);

    const auto reply = core::readProgramDumpReply(b.data());
    EXPECT_EQ(reply.slot, 4);
    EXPECT_EQ(reply.dump.front(), 1);
    EXPECT_EQ(reply.dump.back(), core::dumpLength);
}

TEST(SystemDumpReply, ReadsEverySystemParameterFromB5On)
{
    std::array<uint8_t, 5 + core::systemParamCount> b{core::manufacturerId, core::familyByte,
                                                      core::replySystemDump, 0x7F, 0x7F};
    for (int i = 0; i < core::systemParamCount; ++i)
        b[static_cast<size_t>(5 + i)] = static_cast<uint8_t>(40 + i);

    const auto system = core::readSystemDumpReply(b.data());
    EXPECT_EQ(system.front(), 40);
    EXPECT_EQ(system.back(), 40 + core::systemParamCount - 1);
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
        const std::array<uint8_t, 4> b{core::fileDumpId, 0x55, c.subId, 0x23};
        const auto reply = core::readHandshakeReply(b.data());
        EXPECT_EQ(reply.handshake, c.handshake) << int(c.subId);
        EXPECT_EQ(reply.data, 0x23);
    }
}

struct ClassifyCase
{
    const char* name;
    std::vector<uint8_t> message;
    core::IncomingKind kind;
    int available;
    bool fileDump;
};

void PrintTo(const ClassifyCase& c, std::ostream* os)
{
    *os << c.name;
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
    if (c.kind != core::IncomingKind::notSysEx)
        EXPECT_EQ(incoming.length, static_cast<int>(c.message.size()) - 1);
    if (c.kind != core::IncomingKind::notSysEx && c.kind != core::IncomingKind::oversized)
        EXPECT_EQ(incoming.available, c.available);
}

std::vector<uint8_t> reply(std::vector<uint8_t> body, bool endsWithF7 = true)
{
    std::vector<uint8_t> m{0xF0, core::manufacturerId, core::familyByte};
    m.insert(m.end(), body.begin(), body.end());
    if (endsWithF7)
        m.push_back(0xF7);
    return m;
}

std::vector<uint8_t> sysExOfLength(int bytesAfterF0)
{
    std::vector<uint8_t> m(static_cast<size_t>(bytesAfterF0 + 1), 0x55);
    m.front() = 0xF0;
    m.back() = 0xF7;
    return m;
}

using Kind = core::IncomingKind;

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
        ClassifyCase{"Status", reply({0x02, 1, 0, 2, 1, 10, 0}), Kind::deviceReply, 9, false},
        ClassifyCase{"StatusOneByteShort", reply({0x02, 1, 0, 2, 1, 10}), Kind::other, 8, false},
        ClassifyCase{"StatusWithoutF7", reply({0x02, 1, 0, 2, 1, 10, 0}, false), Kind::deviceReply,
                     9, false},
        ClassifyCase{"UnknownCode", reply({0x55, 1, 2, 3, 4, 5, 6}), Kind::other, 9, false},
        ClassifyCase{"Ack", {0xF0, 0x7E, 0x00, 0x7F, 0x05, 0xF7}, Kind::fileDumpHandshake, 4, true},
        ClassifyCase{"CancelFromAnyDevice",
                     {0xF0, 0x7E, 0x55, 0x7D, 0x07, 0xF7},
                     Kind::fileDumpHandshake,
                     4,
                     true},
        ClassifyCase{"AckWithoutItsPacket", {0xF0, 0x7E, 0x00, 0x7F, 0xF7}, Kind::other, 3, true},
        ClassifyCase{"EndOfFile", {0xF0, 0x7E, 0x00, 0x7B, 0x00, 0xF7}, Kind::other, 4, true},
        ClassifyCase{"FileDumpTooShortToName", {0xF0, 0x7E, 0x00, 0xF7}, Kind::other, 2, false},
        // The reply code decides whatever b0 says: a File Dump message can be read as a reply.
        ClassifyCase{"StatusCodeInAFileDump",
                     {0xF0, 0x7E, 0x00, 0x02, 1, 0, 2, 1, 10, 0, 0xF7},
                     Kind::deviceReply,
                     9,
                     true}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
