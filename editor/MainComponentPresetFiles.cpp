#include "editor/MainComponent.h"

void MainComponent::savePresetFile() {}

void MainComponent::loadPresetFile() {}
