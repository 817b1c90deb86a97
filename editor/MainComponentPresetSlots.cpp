#include "editor/MainComponent.h"

void MainComponent::checkPresetLocked() {}
