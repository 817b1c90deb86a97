#include "editor/MainComponent.h"

#include "editor/core/FirmwareFile.h"
#include "editor/core/StatusRules.h"

void MainComponent::chooseFirmwareFile() {}

bool MainComponent::parseReleaseVersion()
{
    const auto release = core::findFirmwareRelease(firmwareImage.get(), firmwareSize);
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
