/*
 * Label and combo box change callbacks have empty bodies here, so such changes do nothing.
 */
#include "editor/MainComponent.h"

void MainComponent::labelTextChanged(juce::Label*) {}

void MainComponent::comboBoxChanged(juce::ComboBox*) {}
