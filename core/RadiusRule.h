#pragma once

#include <optional>

namespace core
{
// The microphone may not sit outside the horn: the Radius may not exceed the Mic Radius, both
// compared as the values their knobs show.
constexpr int radiusParam = 65;
constexpr int micRadiusParam = 66;

// One knob of the pair: its display table, its highest raw value and its raw value now.
struct RadiusKnob
{
    const float* table = nullptr;
    int maxValue = 0;
    int raw = 0;
};

enum class RadiusVerdict
{
    valid,
    radiusAboveMicRadius, // the Radius was moved above the Mic Radius
    micRadiusBelowRadius  // the Mic Radius was moved below the Radius
};

struct RadiusRuling
{
    RadiusVerdict verdict = RadiusVerdict::valid;
    // Where the moved knob goes back to, within its range: the Radius one step below the Mic
    // Radius (or 0), the Mic Radius one step above the smallest value not below the Radius.
    // Empty when no entry of the table mends the pair.
    std::optional<int> correctedRaw;
};

// Judges the pair after the knob of movedParam changed. Another parameter, or a knob without a
// known display table, is always valid.
RadiusRuling checkRadiusPair(int movedParam, const RadiusKnob& radius, const RadiusKnob& micRadius);
} // namespace core
