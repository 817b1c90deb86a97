#pragma once

#include <juce_events/juce_events.h>

// The ids of the editor's one multi-timer.
enum TimerId
{
    statusPollTimer = 0,
    linkTimeoutTimer = 1,
    uploadTimer = 2,
    ackTimer = 3,
    reopenTimer = 5,
    reconnectTimer = 6,
    detectTimer = 7
};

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
