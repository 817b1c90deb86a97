/*
 * Sorts incoming system-exclusive messages and reads the fields of each reply. classifyIncoming
 * checks the F0 start, the buffer limit and the code at b[2] against replyLayoutSize. A message
 * counts as a device reply only when it holds its whole layout. Each read function takes b just
 * past F0 and indexes it without length checks up to that layout's size.
 */
#include "core/DeviceReplies.h"

#include "core/DeviceProtocol.h"

namespace core
{
namespace
{
// One byte carried as a one-byte 7-bit group: the header's bit 6 is the byte's bit 7.
uint8_t oneByteGroup(uint8_t header, uint8_t low)
{
    // Example: header 0x40 and low 0x05 give 0x85.
    return static_cast<uint8_t>(((header & 0x40) << 1) | (low & 0x7F));
}

// b0 to b3: File Dump, device number, sub-id and its data byte.
constexpr int handshakeLayoutSize = 4;

bool isHandshake(uint8_t subId)
{
    // The handshake sub-ids are tested as one contiguous range; readHandshakeReply turns each into
    // the enum by its offset from fileDumpWait.
    return subId >= fileDumpWait && subId <= fileDumpAck;
}
} // namespace

int replyLayoutSize(uint8_t code)
{
    switch (code)
    {
    case replyStatus:
        return 9;
    case replyProgramParam:
    case replyWordParam:
        return 7;
    case replyProgramDump:
        return 5 + dumpLength;
    case replyPresetName:
        return 5 + presetNameFieldSize;
    case replySystemDump:
        return 5 + systemParamCount;
    default:
        return 0;
    }
}

IncomingMessage classifyIncoming(const uint8_t* raw, int size)
{
    IncomingMessage message;
    if (size < 1 || raw[0] != 0xF0)
        return message;

    message.length = size - 1;
    if (message.length > sysExBufferSize)
    {
        message.kind = IncomingKind::oversized;
        return message;
    }

    // The available count excludes F0 and a trailing F7. An 11-byte status reply gives length 10
    // and available 9, which is its full layout.
    message.available = raw[size - 1] == 0xF7 ? message.length - 1 : message.length;
    message.kind = IncomingKind::other;
    // Fewer than three bytes cannot hold the code at b[2].
    if (message.available < 3)
        return message;

    const auto* b = raw + 1;
    message.fileDump = b[0] == fileDumpId;

    const auto layoutSize = replyLayoutSize(b[2]);
    // A known reply code wins over the handshake test, which also needs the file-dump id in b[0].
    if (layoutSize > 0 && message.available >= layoutSize)
        message.kind = IncomingKind::deviceReply;
    else if (message.fileDump && isHandshake(b[2]) && message.available >= handshakeLayoutSize)
        message.kind = IncomingKind::fileDumpHandshake;

    return message;
}

StatusReply readStatusReply(const uint8_t* b)
{
    StatusReply status;
    status.lowestEditorVersion = b[3];
    status.modelId = b[5];
    status.firmwareMajor = b[6];
    status.firmwareMinor = b[7];
    status.loaderMode = b[8];
    return status;
}

ProgramParamReply readProgramParamReply(const uint8_t* b)
{
    ProgramParamReply reply;
    reply.position = oneByteGroup(b[3], b[4]);
    reply.value = oneByteGroup(b[5], b[6]);
    return reply;
}

ProgramDumpReply readProgramDumpReply(const uint8_t* b)
{
    ProgramDumpReply reply;
    reply.slot = b[4];
    std::copy(b + 5, b + 5 + dumpLength, reply.dump.begin());
    return reply;
}

juce::String readPresetNameReply(const uint8_t* b)
{
    uint8_t decoded[maxPresetNameLength];
    // Five groups of 8 bytes, starting at b[5], give the 35 name bytes.
    for (int group = 0; group < maxPresetNameLength / 7; ++group)
        unpack7BitGroup(decoded + group * 7, b + 5 + group * 8, 7);

    juce::String name;
    for (const auto byte : decoded)
    {
        // The name ends at the first zero byte, or after 35 characters.
        if (byte == 0)
            break;
        name += juce::String::charToString(static_cast<juce::juce_wchar>(byte));
    }
    return name;
}

std::array<uint8_t, systemParamCount> readSystemDumpReply(const uint8_t* b)
{
    std::array<uint8_t, systemParamCount> system{};
    std::copy(b + 5, b + 5 + systemParamCount, system.begin());
    return system;
}

HandshakeReply readHandshakeReply(const uint8_t* b)
{
    return {static_cast<Handshake>(b[2] - fileDumpWait), b[3]};
}
} // namespace core
