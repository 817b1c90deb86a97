#include "editor/MainComponent.h"

void MainComponent::labelTextChanged(juce::Label*) {}
