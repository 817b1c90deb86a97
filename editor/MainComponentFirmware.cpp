#include "editor/MainComponent.h"

#include "core/FirmwareFile.h"
#include "core/StatusRules.h"

namespace
{
const juce::String fileNotValidTitle("File not valid");
const juce::String fileNotValidMessage("The file you are loading is not valid or may be "
                                       "corrupted.\nPlease select a valid firmware release file.");
} // namespace

void MainComponent::chooseFirmwareFile()
{
    // The image stays as it is while an upload sends it.
    if (!connected || uploadActive)
        return;

    uploadProgress = 0.0;
    // Read aside: until a file is chosen, the selection stays the file confirmed last, which a
    // confirmation still waiting for the loader will send.
    std::unique_ptr<uint8_t[]> chosen(new uint8_t[core::firmwareImageCapacity]);
    const auto loaded = loadFile(chosen.get(), core::firmwareImageCapacity, ".bin");
    if (!loaded.chosen())
    {
        // A device whose firmware is too old is of no use to this editor without an update.
        if (firmwareVersion < core::lowestFirmwareVersion)
            connectDevice(false);
        return;
    }
    // The loader came back while the dialog was open and takes the confirmed file now.
    if (uploadActive)
        return;

    // A new selection ends any earlier confirmation: what is uploaded is always the file whose
    // release the user confirmed.
    uploadRequested = false;
    // Nothing of a file that could not be read whole, or holds no byte, is ever sent.
    const bool readable = loaded.outcome == LoadedFile::Outcome::read && loaded.bytesRead > 0 &&
                          !loaded.largerThanBuffer;
    firmwareSelection.take(chosen.get(), readable ? loaded.bytesRead : 0,
                           loaded.file.getFileName());
    if (!readable || !parseReleaseVersion())
    {
        showAlert(fileNotValidTitle, fileNotValidMessage, "Ok", 0, {}, {}, releaseAlertClosed);
        return;
    }

    stopTimer(detectTimer);
    showAlert("Release Version",
              "You are loading firmware release " +
                  core::releaseText(releaseMajor * 100 + releaseMinor) +
                  "\nAre you sure you want to continue?",
              "Confirm", 1, "Cancel", {}, releaseAlertClosed);
}

bool MainComponent::parseReleaseVersion()
{
    const auto release = core::findFirmwareRelease(firmwareSelection.firmwareImage.get(),
                                                   firmwareSelection.firmwareSize);
    if (!release)
        return false;

    releaseMajor = release->major;
    releaseMinor = release->minor;
    return true;
}

void MainComponent::releaseAlertClosed(int result, MainComponent* editor)
{
    if (result == 0 || editor == nullptr)
        return;

    editor->uploadRequested = true;
    editor->prepareFirmwareUpload();
}

//==============================================================================
// The version check of a new connection (the status rules decide which alert).

void MainComponent::showVersionError(int which)
{
    if (which == 0)
        showAlert("Firmware version error",
                  "  Rotary firmware is out of date!       \n  Please, update firmware to rel " +
                      core::releaseText(core::lowestFirmwareVersion) + " or later.",
                  "Ok", 1, "Cancel", {}, versionAlertClosed);
    else if (which == 1)
        showAlert("Editor version error",
                  "  Ostrel Gyrolab is too old!      \n  Please, upgrade to the latest editor.",
                  "Ok", 0, {}, {}, nullptr);
}

void MainComponent::versionAlertClosed(int result, MainComponent* editor)
{
    // "Ok" leads to the firmware file, exactly as the UPDATE button does.
    if (result != 0 && editor != nullptr)
        editor->buttonClicked(&editor->firmwareButton);
}
