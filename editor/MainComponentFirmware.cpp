#include "editor/MainComponent.h"

void MainComponent::showVersionError(int) {}
