/*
 * Gives the whole-percent interface scale at which the 1024 x 815 px window fits a display's
 * usable area, or nothing when the window already fits at the display's own scale.
 */
#include "core/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace core
{
std::optional<float> screenFitScale(int usableWidth, int usableHeight, double displayScale,
                                    float currentGlobalScale)
{
    if (!(displayScale * 815.0 > usableHeight || displayScale * 1024.0 > usableWidth))
        return std::nullopt;

    // Computed in single precision on purpose: 1366 x 728 must give 80, not 81, as it always has.
    const double ratioH = static_cast<double>(static_cast<float>(usableHeight) * (1.0f / 815.0f));
    const double ratioW = static_cast<double>(static_cast<float>(usableWidth) * (1.0f / 1024.0f));
    // The tighter side wins, at 90% and truncated: 1280 x 700 gives min(0.859, 1.25) x 90 = 77.3,
    // so 77 percent and a factor of 0.77.
    const auto percent = static_cast<int>(std::trunc(std::min(ratioH, ratioW) * 90.0));
    const auto factor = static_cast<float>(percent * 0.01);

    if (factor == currentGlobalScale)
        return std::nullopt;

    return factor;
}
} // namespace core
