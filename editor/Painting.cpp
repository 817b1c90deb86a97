/*
 * Gives MainComponent a paint that draws nothing.
 */
#include "MainComponent.h"

void MainComponent::paint(juce::Graphics&) {}
