#include "editor/MainComponent.h"

void MainComponent::applyModel0Layout() {}

void MainComponent::applyModel1Layout() {}

void MainComponent::applyModel2Layout() {}
