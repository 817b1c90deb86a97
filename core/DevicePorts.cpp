/*
 * Finds the device among MIDI port names by plain substring tests and returns the first match.
 */
#include "core/DevicePorts.h"

namespace core
{
bool isDevicePortName(const juce::String& name)
{
    // Both required parts must appear before any product word counts.
    if (!name.contains("Quorvane") || !name.contains("2"))
        return false;

    return name.contains("Tornix") || name.contains("Maelon") || name.contains("Tornelle");
}

int findDevicePortIndex(const juce::StringArray& names)
{
    const auto count = juce::jmin(names.size(), 256);
    for (int i = 0; i < count; ++i)
        if (isDevicePortName(names[i]))
            return i;
    return -1;
}
} // namespace core
