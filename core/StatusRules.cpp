/*
 * Turns one status reply into internal messages to post, and consumes the one-shot flags it
 * answers so each fires once per setting.
 */
#include "core/StatusRules.h"

#include "core/InternalMessage.h"

namespace core
{
std::vector<PostedMessage> applyStatusRules(const StatusReply& status, StatusFlags& flags,
                                            std::atomic<int>& firmwareVersion)
{
    std::vector<PostedMessage> posts;

    // exchange returns the old value, so only the first reply after the flag is cleared checks
    // versions.
    if (!flags.versionChecked.exchange(true))
    {
        // Major 2, minor 5 gives 205.
        const int version = status.firmwareMajor * 100 + status.firmwareMinor;
        firmwareVersion = version;
        // Too-old firmware posts 0, an editor older than the device needs posts 1, never both.
        if (version < lowestFirmwareVersion)
            posts.push_back({InternalMessage::versionErrorMessage, 0});
        else if (status.lowestEditorVersion > editorVersion)
            posts.push_back({InternalMessage::versionErrorMessage, 1});
    }

    // The model 2 layout posts only while its flag is set; models 1 and 0 post at every reply,
    // with 1 only the first time after their flag was set.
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
        // uploadRequested is read, not cleared, so each loader-mode reply posts the upload again,
        // and the early return keeps the data request out.
        if (flags.uploadRequested)
        {
            posts.push_back({InternalMessage::startUploadMessage, 0});
            return posts;
        }
        if (flags.firmwarePromptEnabled.exchange(false))
        {
            posts.push_back({InternalMessage::firmwareMissingMessage, 0});
            return posts;
        }
    }

    // Not cleared here; it keeps requesting data until another part clears it.
    if (flags.awaitingFirstStatus)
        posts.push_back({InternalMessage::requestDataMessage, 0});

    return posts;
}
} // namespace core
