/*
 * Handles button clicks, ignoring every click it receives for now.
 */
#include "MainComponent.h"

void MainComponent::buttonClicked(juce::Button*) {}
