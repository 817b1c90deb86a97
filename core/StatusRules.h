#pragma once

#include "core/DeviceReplies.h"

#include <atomic>
#include <vector>

namespace core
{
// What the editor makes of each status reply: the version check of a new connection, the model
// layouts, the loader and the data request after the first status.

// This editor works with devices whose lowest editor version is 0 or 1, and wants firmware 1.04
// (104) or later.
constexpr int editorVersion = 1;
constexpr int lowestFirmwareVersion = 104;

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
} // namespace core
