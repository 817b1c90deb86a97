#include "MainComponent.h"

void MainComponent::sliderValueChanged(juce::Slider*) {}
