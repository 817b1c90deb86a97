#pragma once

#include <juce_core/juce_core.h>

namespace core
{
// The device shows up as a MIDI input and a MIDI output whose names carry the maker's name, a
// product word and a "2". The test is case-sensitive and "2" may stand anywhere in the name.
bool isDevicePortName(const juce::String& name);

// The index of the first name that passes the test, or -1. Only the first 256 ports of a list
// are looked at.
int findDevicePortIndex(const juce::StringArray& names);
} // namespace core
