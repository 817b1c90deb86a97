#pragma once

#include <optional>

namespace core
{
// The factor by which the whole interface is scaled so that the window (715 px of content plus
// 100 px for title bar and desktop panels) fits the main display's usable area. Returns nothing
// when the window fits at the display's own scale, or when the factor equals the current one.
std::optional<float> screenFitScale(int usableWidth, int usableHeight, double displayScale,
                                    float currentGlobalScale);
} // namespace core
