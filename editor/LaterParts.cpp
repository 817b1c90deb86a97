#include "editor/MainComponent.h"

// Placeholders for work that later issues deliver: the timer and message dispatch already calls
// them. Each one does nothing yet; the issue that builds it removes it from here.

void MainComponent::applyModel0Layout() {}
void MainComponent::applyModel1Layout() {}
void MainComponent::applyModel2Layout() {}
void MainComponent::showVersionError(int) {}
void MainComponent::checkPresetLocked() {}
void MainComponent::startFirmwareUpload() {}
void MainComponent::reopenForUpload() {}
void MainComponent::uploadTick() {}
void MainComponent::showUploadError(int) {}
