#include "CustomSlider.h"

void CustomSlider::setTextBoxText(const juce::String&) {}
