#include "editor/MainComponent.h"

void MainComponent::startFirmwareUpload() {}

void MainComponent::reopenForUpload() {}

void MainComponent::uploadTick() {}

void MainComponent::showUploadError(int) {}
