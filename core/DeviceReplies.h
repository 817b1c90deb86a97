#pragma once

#include "core/ParameterModel.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace core
{
// What the device says, as the editor reads it. Byte b0 is the byte after F0: the manufacturer
// id in device replies, 7E in File Dump messages; b2 is the reply code or the File Dump sub-id.

constexpr uint8_t replyStatus = 0x02;
constexpr uint8_t replyProgramParam = 0x08;
constexpr uint8_t replyProgramDump = 0x09;
constexpr uint8_t replyPresetName = 0x0C;
constexpr uint8_t replySystemDump = 0x0F;
constexpr uint8_t replyWordParam = 0x12;

// b0 of a universal non-real-time message, which the loader's File Dump replies are.
constexpr uint8_t fileDumpId = 0x7E;
constexpr uint8_t fileDumpEndOfFile = 0x7B;
constexpr uint8_t fileDumpWait = 0x7C;
constexpr uint8_t fileDumpCancel = 0x7D;
constexpr uint8_t fileDumpNak = 0x7E;
constexpr uint8_t fileDumpAck = 0x7F;

// The loader's last answer, as the upload reads it: its sub-id minus 7C.
enum Handshake
{
    handshakeWait = 0,
    handshakeCancel = 1,
    handshakeNak = 2,
    handshakeAck = 3
};

// Room for one device message after its F0, F7 included. The program dump, the longest reply,
// takes 104 of them.
constexpr int sysExBufferSize = 127;

// How many bytes after F0, F7 not counted, the layout of a reply reads: a shorter message
// cannot be that reply. 0 when the code names no reply.
int replyLayoutSize(uint8_t code);

//==============================================================================
// One message from the device's port, as the input handler sorts it.
enum class IncomingKind
{
    notSysEx,          // no F0: ignored, and no sign of life
    oversized,         // more after F0 than the buffer holds: a sign of life, read no further
    deviceReply,       // a reply code with every byte its layout reads
    fileDumpHandshake, // the loader's WAIT, CANCEL, NAK or ACK with its data byte
    other              // too short, unknown or the end of a file: a sign of life only
};

struct IncomingMessage
{
    IncomingKind kind = IncomingKind::notSysEx;
    // The bytes after F0, F7 included: what the buffer receives.
    int length = 0;
    // Of those, the bytes the device actually sent before F7. A reply is read only this far, so
    // no byte is ever taken from an earlier message.
    int available = 0;
    // b0 is 7E: part of a File Dump exchange, whatever else it is.
    bool fileDump = false;
};

// Sorts a complete message as it arrives (F0 first, when it is system-exclusive).
IncomingMessage classifyIncoming(const uint8_t* raw, int size);

//==============================================================================
// The readers take b, the bytes after F0, of a message that classifyIncoming called a device
// reply with their code (or a handshake), so every byte they read is there.

// Reply 02, the device's status.
struct StatusReply
{
    uint8_t lowestEditorVersion = 0;
    uint8_t modelId = 0;
    uint8_t firmwareMajor = 0;
    uint8_t firmwareMinor = 0;
    uint8_t loaderMode = 0;
};

StatusReply readStatusReply(const uint8_t* b);

// Reply 08: one program parameter at a dump position. Position and value are one-byte 7-bit
// groups each (b3 b4 and b5 b6), so either can reach 255.
struct ProgramParamReply
{
    int position = 0;
    uint8_t value = 0;
};

ProgramParamReply readProgramParamReply(const uint8_t* b);

// Reply 09: the slot the program comes from (b4) and the program in dump order (from b5).
struct ProgramDumpReply
{
    uint8_t slot = 0;
    std::array<uint8_t, dumpLength> dump{};
};

ProgramDumpReply readProgramDumpReply(const uint8_t* b);

// Reply 0C: the preset name, five 7-bit groups from b5 on, up to the first zero byte; each byte
// is the character with that code.
juce::String readPresetNameReply(const uint8_t* b);

// Reply 0F: every system parameter, from b5 on.
std::array<uint8_t, systemParamCount> readSystemDumpReply(const uint8_t* b);

// The loader's handshake: which answer (b2) and the byte after it (b3), the packet number or,
// with CANCEL, the loader's status code.
struct HandshakeReply
{
    Handshake handshake = handshakeWait;
    uint8_t data = 0;
};

HandshakeReply readHandshakeReply(const uint8_t* b);
} // namespace core
