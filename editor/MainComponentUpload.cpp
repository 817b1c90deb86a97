#include "editor/MainComponent.h"

#include "core/ChoiceLists.h"
#include "core/FileDump.h"
#include "core/FirmwareUpload.h"

namespace
{
// The share of the file that the "Loading File" bar shows, on the message thread. The alert
// window keeps it among its properties, so the bar never reads a value that went with the
// editor: an alert still open when the editor goes is deleted by the framework afterwards.
class ShownProgress final : public juce::ReferenceCountedObject
{
public:
    double value = 0.0;
};

const juce::Identifier shownProgressProperty("uploadProgressShown");

ShownProgress* shownProgressOf(juce::Component* alert)
{
    if (alert == nullptr)
        return nullptr;
    return dynamic_cast<ShownProgress*>(alert->getProperties()[shownProgressProperty].getObject());
}
} // namespace

//==============================================================================
// Preparation: the device restarts into its loader while the ports are closed.

void MainComponent::prepareFirmwareUpload()
{
    showAlert("Application is preparing for Firmware upload", "Please wait...", {}, 0, {}, {},
              uploadAlertClosed);
    setEnabled(false);
    sendCommand(core::cmdPrepareUpload, 0, 0);
    juce::Thread::sleep(100);
    closeMidiInput();
    closeMidiOutput();
    // The header keeps showing the connection: the same device comes back as its loader.
    connected = false;
    juce::Thread::sleep(1000);
    startTimer(reopenTimer, 2000);
}

void MainComponent::reopenForUpload()
{
    bool found = false, opened = false;
    {
        const PortListingScope listing(*this);
        found = findDevicePorts();
        opened = found && openMidiInput() && openMidiOutput();
    }

    if (found && !opened)
    {
        // Showing its alert closes the preparing alert, whose answer cancels the upload.
        reportPortInUse();
        return;
    }

    // Without ports nothing goes out, and the request stays for a later connection: the first
    // status of its loader starts the upload.
    uploadRequested = true;
    // The loader's next connection comes through the link time-out and the detection that
    // follows it. A reply heard just after "Confirm" stopped that time-out (no time-out runs while
    // an upload is requested), so it runs again from here: nothing is left waiting for a
    // connection that nothing would look for.
    startTimer(linkTimeoutTimer, 8000);
    closeAlert();
    setEnabled(true);
    sendStatusRequest();
}

//==============================================================================
// The upload itself, driven by the upload timer through core's state machine.

void MainComponent::startFirmwareUpload()
{
    uploadState = core::uploadStarting;
    uploadActive = true;
    startTimer(uploadTimer, 50);

    showAlert("Loading File",
              "Loading File, please wait...\nLoading File: " + firmwareSelection.loadedFileName,
              "Cancel", 0, {}, {}, uploadAlertClosed);
    if (auto* alert = currentAlert.getComponent())
    {
        auto* shown = new ShownProgress();
        shown->value = uploadProgress;
        alert->getProperties().set(shownProgressProperty, juce::var(shown));
        alert->addProgressBarComponent(shown->value);
    }
    setEnabled(false);
}

void MainComponent::uploadTick()
{
    {
        const std::lock_guard<std::mutex> lock(uploadLock);

        auto* image = firmwareSelection.firmwareImage.get();
        const int imageSize = firmwareSelection.firmwareSize;
        core::UploadPosition now;
        now.state = uploadState;
        now.packetNumber = packetNumber;
        const auto* chunk = chunkPointer.load();
        now.chunkOffset = chunk != nullptr ? static_cast<int>(chunk - image) : 0;
        now.chunkSize = chunkSize;
        now.bytesRemaining = bytesRemaining;

        const auto step = core::uploadStepsOfOneTick(now, lastHandshake, imageSize);
        uploadState = step.next.state;
        packetNumber = step.next.packetNumber;
        chunkPointer = image + step.next.chunkOffset;
        chunkSize = step.next.chunkSize;
        bytesRemaining = step.next.bytesRemaining;

        // Forgotten before the message goes out: only an answer to it may move the upload on.
        switch (step.action)
        {
        case core::UploadAction::sendHeader:
            lastHandshake = core::handshakePending;
            sendFileDumpHeader(imageSize);
            break;
        case core::UploadAction::sendPacket:
            lastHandshake = core::handshakePending;
            sendFileDumpPacket(image + step.next.chunkOffset,
                               static_cast<uint8_t>(step.next.chunkSize), step.next.packetNumber);
            break;
        case core::UploadAction::stopCancelled:
            // The same CANCEL brings the upload-error alert, which closes "Loading File" and so
            // runs the cancel step; until then no further byte of the file goes out.
            uploadActive = false;
            break;
        case core::UploadAction::finish:
            finishFirmwareUpload();
            break;
        case core::UploadAction::none:
            break;
        }

        if (auto* shown = shownProgressOf(currentAlert.getComponent()))
            shown->value = uploadProgress;
    }

    if (uploadActive)
        startTimer(uploadTimer, 1);
}

void MainComponent::finishFirmwareUpload()
{
    sendFileDumpEof();
    // The result 1 closes "Loading File" without cancelling.
    if (auto* alert = currentAlert.getComponent())
        alert->exitModalState(1);
    setEnabled(true);
    stopTimer(uploadTimer);
    uploadActive = false;
    juce::Thread::sleep(2000);
    closeMidiInput();
    closeMidiOutput();
    juce::Thread::sleep(2000);
    startTimer(reconnectTimer, 2000);
    showAlert("Upload Complete!", "Upload File succesfully completed!", "Ok", 0, {}, {},
              ignoreAlertResult);
    startTimer(statusPollTimer, 1000);
    // The new firmware's first status runs the version check again.
    versionChecked = false;
}

void MainComponent::uploadAlertClosed(int result, MainComponent* editor)
{
    if (result != 0 || editor == nullptr)
        return;

    // The cancel step. The closed alert is deleted by the framework once this returns, which
    // also clears currentAlert; an alert shown in its place stays.
    editor->uploadActive = false;
    editor->stopTimer(uploadTimer);
    editor->sendFileDumpCancel();
    editor->setEnabled(true);
}

void MainComponent::showUploadError(int code)
{
    showAlert("Error in File Upload!", "Error code " + core::uploadStatusNames[code], "Ok", 0, {},
              {}, nullptr);
}

//==============================================================================
// The File Dump messages, sent only while the output is open.

void MainComponent::sendFileDumpHeader(int length)
{
    const auto header = core::makeFileDumpHeader(length);
    sendFileDumpMessage(header.data(), static_cast<int>(header.size()));
}

void MainComponent::sendFileDumpPacket(const uint8_t* data, uint8_t count, uint8_t number)
{
    uint8_t packet[core::fileDumpPacketMaxSize];
    const int size = core::makeFileDumpPacket(packet, data, count, number);
    sendFileDumpMessage(packet, size);
}

void MainComponent::sendFileDumpEof()
{
    const auto end = core::makeFileDumpEndOfFile();
    sendFileDumpMessage(end.data(), static_cast<int>(end.size()));
}

void MainComponent::sendFileDumpCancel()
{
    const auto cancel = core::makeFileDumpCancel();
    sendFileDumpMessage(cancel.data(), static_cast<int>(cancel.size()));
}

void MainComponent::sendFileDumpMessage(const uint8_t* message, int size)
{
    if (midiOutput == nullptr)
        return;
    midiOutput->sendMessageNow(juce::MidiMessage(message, size));
}
