#include "editor/MainComponent.h"

void MainComponent::paint(juce::Graphics&) {}
