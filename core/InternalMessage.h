#pragma once

#include <juce_events/juce_events.h>

namespace core
{
// Work that the MIDI input thread (or an alert callback) leaves for the message thread.
class InternalMessage final : public juce::Message
{
public:
    enum Kind
    {
        requestDataMessage = 1,
        refreshMessage = 3,
        checkPresetLockMessage = 4,
        startUploadMessage = 5,
        firmwareMissingMessage = 6,
        model2LayoutMessage = 7,
        model1LayoutMessage = 8,
        model0LayoutMessage = 9,
        versionErrorMessage = 10
    };

    InternalMessage(int messageKind, int messageValue) : kind(messageKind), value(messageValue) {}

    const int kind;
    const int value;
};
} // namespace core
