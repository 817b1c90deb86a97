#include "editor/MainComponent.h"

void MainComponent::comboBoxChanged(juce::ComboBox*) {}
