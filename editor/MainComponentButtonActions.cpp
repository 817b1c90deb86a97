#include "editor/MainComponent.h"

void MainComponent::buttonClicked(juce::Button*) {}
