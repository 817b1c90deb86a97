#pragma once

namespace core
{
// The device keeps six preset slots, shown to the user as presets 1 to 6.
constexpr int presetSlotCount = 6;

// On the model with id 2 the first two slots hold presets that may not be edited or replaced.
constexpr int lockedPresetModel = 2;
constexpr int lockedPresetSlots = 2;

constexpr bool isLockedPresetSlot(int modelId, int slot)
{
    return modelId == lockedPresetModel && slot >= 0 && slot < lockedPresetSlots;
}
} // namespace core
