#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <vector>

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

// This editor works with devices whose lowest editor version is 0 or 1, and wants firmware 1.04
// (104) or later.
constexpr int editorVersion = 1;
constexpr int lowestFirmwareVersion = 104;

// How many bytes after F0, F7 not counted, the layout of a reply reads: a shorter message
// cannot be that reply. 0 when the code names no reply.
int replyLayoutSize(uint8_t code);

// The same for a File Dump message from the loader, by its sub-id; 0 for a sub-id the editor
// does not read.
int fileDumpLayoutSize(uint8_t subId);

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

// The editor's flags that the status rules read and change. Each one is checked and changed in
// one step, since the message thread sets them too (a build, the disconnected state).
struct StatusFlags
{
    std::atomic<bool>& versionChecked;
    std::atomic<bool>& rotarySimLayout;
    std::atomic<bool>& drumModeLayout;
    std::atomic<bool>& bassEnhancerLayout;
    std::atomic<bool>& firmwarePromptEnabled;
    const std::atomic<bool>& uploadRequested;
    const std::atomic<bool>& awaitingFirstStatus;
};

// A message for the message thread: an InternalMessage kind and its value.
struct PostedMessage
{
    int kind;
    int value;

    bool operator==(const PostedMessage& other) const
    {
        return kind == other.kind && value == other.value;
    }
};

// The version, model and loader rules of a status reply and the data request after the first
// one: changes the flags and returns what to post, in order. On the first status since the
// flags were reset it stores major x 100 + minor in firmwareVersion.
std::vector<PostedMessage> applyStatusRules(const StatusReply& status, StatusFlags& flags,
                                            std::atomic<int>& firmwareVersion);

// Reply 08: one program parameter at a dump position. Position and value are one-byte 7-bit
// groups each (b3 b4 and b5 b6), so either can reach 255.
struct ProgramParamReply
{
    int position = 0;
    uint8_t value = 0;
};

ProgramParamReply readProgramParamReply(const uint8_t* b);

// Reply 0C: the preset name, five 7-bit groups from b5 on, up to the first zero byte; each byte
// is the character with that code.
juce::String readPresetNameReply(const uint8_t* b);
} // namespace core
