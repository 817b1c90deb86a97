/*
 * Reads the device's SysEx replies and turns status replies into internal messages.
 * replyLayoutSize and fileDumpLayoutSize give the expected byte length of each reply kind, or 0
 * for an unknown one. The read functions take fields at fixed offsets, and some undo the 7-bit
 * packing. applyStatusRules tests and clears one-shot flags with atomic exchange, so each prompt
 * or layout change is posted once until the flag is set again.
 */
#include "editor/core/DeviceReplies.h"

#include "editor/core/DeviceProtocol.h"
#include "editor/core/InternalMessage.h"
#include "editor/core/ParameterModel.h"

namespace core
{
namespace
{
// One byte carried as a one-byte 7-bit group: the header's bit 6 is the byte's bit 7.
uint8_t oneByteGroup(uint8_t header, uint8_t low)
{
    // For example, header 0x40 with low 0x05 gives 0x85.
    return static_cast<uint8_t>(((header & 0x40) << 1) | (low & 0x7F));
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
        // The name travels as 5 groups of 8 bytes, which unpack to the 35 bytes read below.
        return 5 + 40;
    case replySystemDump:
        return 5 + systemParamCount;
    default:
        return 0;
    }
}

int fileDumpLayoutSize(uint8_t subId)
{
    if (subId == fileDumpEndOfFile)
        return 3;
    if (subId >= fileDumpWait && subId <= fileDumpAck)
        return 4;
    return 0;
}

// b must hold at least 9 bytes, the size of a status reply.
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

std::vector<PostedMessage> applyStatusRules(const StatusReply& status, StatusFlags& flags,
                                            std::atomic<int>& firmwareVersion)
{
    std::vector<PostedMessage> posts;

    // The exchange lets only the first status after the flag is cleared run the version check.
    if (!flags.versionChecked.exchange(true))
    {
        // For example, major 2 and minor 5 give 205.
        const int version = status.firmwareMajor * 100 + status.firmwareMinor;
        firmwareVersion = version;
        // Too old a firmware is reported before too old an editor, so at most one version error is
        // posted.
        if (version < lowestFirmwareVersion)
            posts.push_back({InternalMessage::versionErrorMessage, 0});
        else if (status.lowestEditorVersion > editorVersion)
            posts.push_back({InternalMessage::versionErrorMessage, 1});
    }

    // Model 2 posts only while its flag is set. Models 1 and 0 always post, with 1 if their flag
    // was set and 0 otherwise.
    switch (status.modelId)
    {
    case 2:
        if (flags.rotarySimLayout.exchange(false))
            posts.push_back({InternalMessage::model2LayoutMessage, 0});
        break;
    case 1:
        posts.push_back(
            {InternalMessage::model1LayoutMessage, flags.drumModeLayout.exchange(false) ? 1 : 0});
        break;
    case 0:
        posts.push_back({InternalMessage::model0LayoutMessage,
                         flags.bassEnhancerLayout.exchange(false) ? 1 : 0});
        break;
    default:
        break;
    }

    if (status.loaderMode != 0)
    {
        if (flags.uploadRequested)
        {
            posts.push_back({InternalMessage::startUploadMessage, 0});
            // Returning here skips the data request, since the loader answers no program dump.
            return posts;
        }
        if (flags.firmwarePromptEnabled.exchange(false))
        {
            posts.push_back({InternalMessage::firmwareMissingMessage, 0});
            return posts;
        }
    }

    if (flags.awaitingFirstStatus)
        posts.push_back({InternalMessage::requestDataMessage, 0});

    return posts;
}

ProgramParamReply readProgramParamReply(const uint8_t* b)
{
    ProgramParamReply reply;
    reply.position = oneByteGroup(b[3], b[4]);
    reply.value = oneByteGroup(b[5], b[6]);
    return reply;
}

juce::String readPresetNameReply(const uint8_t* b)
{
    // A name with no zero byte uses all 35 bytes.
    uint8_t decoded[35];
    for (int group = 0; group < 5; ++group)
        unpack7BitGroup(decoded + group * 7, b + 5 + group * 8, 7);

    juce::String name;
    for (const auto byte : decoded)
    {
        // The first zero byte ends the name, and each byte before it becomes one character.
        if (byte == 0)
            break;
        name += juce::String::charToString(static_cast<juce::juce_wchar>(byte));
    }
    return name;
}
} // namespace core
