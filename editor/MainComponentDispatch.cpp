#include "editor/MainComponent.h"

#include "core/FirmwareUpload.h"

// Both dispatchers run on the message thread: the timers of the one multi-timer, and what the
// input thread (or an alert's answer) posted, handled in the order it was posted.

namespace
{
// A preset name read on the input thread, carried to the message thread, where it replaces
// presetName in the order the device's replies arrived.
class PresetNameMessage final : public juce::Message
{
public:
    explicit PresetNameMessage(juce::String newName) : name(std::move(newName)) {}

    const juce::String name;
};

// The status code of the loader's CANCEL, for the upload-error alert on the message thread.
class UploadErrorMessage final : public juce::Message
{
public:
    explicit UploadErrorMessage(int statusCode) : code(statusCode) {}

    const int code;
};
} // namespace

void MainComponent::postInternalMessage(int kind, int value)
{
    postMessage(new InternalMessage(kind, value));
}

void MainComponent::postPresetName(const juce::String& name)
{
    postMessage(new PresetNameMessage(name));
}

void MainComponent::postUploadError(int statusCode)
{
    postMessage(new UploadErrorMessage(statusCode));
}

void MainComponent::timerCallback(int timerID)
{
    stopTimer(timerID);

    switch (timerID)
    {
    case statusPollTimer:
        startTimer(statusPollTimer, 1000);
        if (connected)
            sendStatusRequest();
        break;
    case linkTimeoutTimer:
        connectionLost("Connection Link Timeout!",
                       "Connection Timeout.\n\nDevice does not respond, please check connection "
                       "and reconnect.");
        setDisconnectedState();
        break;
    case uploadTimer:
        uploadTick();
        break;
    case ackTimer:
        core::takeSilenceAsAcknowledged(lastHandshake, handshakeCounter);
        break;
    case reopenTimer:
        reopenForUpload();
        break;
    case reconnectTimer:
        connectDevice(true);
        break;
    case detectTimer:
        startTimer(detectTimer, 200);
        detectDevice();
        break;
    default:
        break;
    }
}

void MainComponent::handleMessage(const juce::Message& message)
{
    if (const auto* named = dynamic_cast<const PresetNameMessage*>(&message))
    {
        presetName = named->name;
        return;
    }

    if (const auto* error = dynamic_cast<const UploadErrorMessage*>(&message))
    {
        showUploadError(error->code);
        return;
    }

    const auto* internal = dynamic_cast<const InternalMessage*>(&message);
    if (internal == nullptr)
        return;

    switch (internal->kind)
    {
    case InternalMessage::requestDataMessage:
    {
        // Every status that came in before the first of these ran posted one of its own: only
        // the one that clears the flag asks, so a connection asks for its data once. The flag
        // is cleared before the request goes out, as the device's answers may be handled on
        // the input thread before the next line runs, and each must refresh the controls. A
        // store asks again, whatever the flag says.
        bool wanted = awaitingFirstStatus.exchange(false);
        if (!wanted && storeDataRequestsPending > 0)
        {
            --storeDataRequestsPending;
            wanted = true;
        }
        if (wanted)
            sendCommand(core::cmdRequestData, 0, 0);
        break;
    }
    case InternalMessage::refreshMessage:
        refreshControls(juce::dontSendNotification);
        break;
    case InternalMessage::checkPresetLockMessage:
        checkPresetLocked();
        break;
    case InternalMessage::startUploadMessage:
        // Only a confirmation still standing starts an upload: the loader's statuses may post
        // this more than once, and a new firmware selection may have ended it since.
        if (!uploadRequested.exchange(false))
            break;
        stopTimer(statusPollTimer);
        startFirmwareUpload();
        break;
    case InternalMessage::firmwareMissingMessage:
        showAlert("Firmware NOT present!", "Please select a valid firmware .bin file and load it.",
                  "Ok", 0, {}, {}, firmwareMissingAlertClosed);
        break;
    case InternalMessage::model2LayoutMessage:
        applyModel2Layout();
        break;
    case InternalMessage::model1LayoutMessage:
        if (internal->value != 0)
            applyModel1Layout();
        break;
    case InternalMessage::model0LayoutMessage:
        if (internal->value != 0)
            applyModel0Layout();
        break;
    case InternalMessage::versionErrorMessage:
        showVersionError(internal->value);
        break;
    default:
        break;
    }
}

void MainComponent::firmwareMissingAlertClosed(int result, MainComponent* editor)
{
    if (result == 0 && editor != nullptr)
        editor->buttonClicked(&editor->firmwareButton);
}
