#include "editor/MainComponent.h"

void MainComponent::chooseFirmwareFile() {}

void MainComponent::showVersionError(int) {}
