#include "editor/MainComponent.h"

void MainComponent::openStoreDialog() {}

void MainComponent::checkPresetLocked() {}
