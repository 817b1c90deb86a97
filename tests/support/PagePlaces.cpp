/*
 * Keeps control bounds in a map keyed by control kind and index, and fills it with the full
 * layout's fixed places. Tests can then override or shift single controls. PrintTo makes gtest
 * print boxes as tuples.
 */
#include "tests/support/PagePlaces.h"

#include "core/KnobTable.h"

namespace
{
// The (kind, index) pair orders the map, so two references to the same control share one entry.
std::pair<int, int> keyOf(core::ControlRef control)
{
    return {static_cast<int>(control.kind), control.index};
}
} // namespace

PagePlaces PagePlaces::fullLayout()
{
    using namespace core;
    PagePlaces p;
    for (const auto& row : knobTable)
        p.set(knob(row.param), {row.x, row.y, knobSize, knobSize});

    p.set(mainTitle(0), {60, 125, 285, 40});
    p.set(mainTitle(1), {368, 125, 593, 40});
    p.set(mainTitle(2), {781, 340, 190, 40});
    p.set(mainTitle(3), {60, 340, 285, 40});
    p.set(mainTitle(4), {368, 340, 380, 40});
    p.set(mainTitle(5), {581, 340, 167, 40});
    p.set(eqTitle(0), {15, 90, 285, 60});
    p.set(eqTitle(1), {323, 90, 380, 60});
    p.set(eqTitle(2), {726, 90, 285, 60});
    p.set(rotaryTitle(0), {15, 80, 190, 60});
    p.set(rotaryTitle(1), {418, 80, 285, 60});
    p.set(rotaryTitle(2), {821, 80, 190, 60});
    p.set(rotaryTitle(3), {15, 275, 380, 60});
    p.set(rotaryTitle(4), {418, 275, 380, 60});
    p.set(rotaryTitle(5), {821, 410, 190, 60});
    p.set(rotaryTitle(6), {821, 275, 190, 60});

    // This must run after the knob loop, because it reads the knobs' bounds. Each icon keeps its
    // gain knob's x, sits 80 above it, and is 10 narrower and 60 high. E.g. a knob at (100, 300,
    // 70, 70) gives (100, 220, 60, 60).
    const int bandGainKnobs[] = {8, 9, 10, 17, 18, 19, 55, 26, 27, 28};
    for (int i = 0; i < 10; ++i)
    {
        const auto gain = p.boundsOf(knob(bandGainKnobs[i]));
        p.set(eqBandIcon(i), {gain.x, gain.y - 80, gain.width - 10, 60});
    }

    p.set(hiPassSlopeCombo, {666, 445, 82, 28});
    p.set(routingCombo, {863, 540, 102, 28});
    p.set(centerButton, {873, 345, 82, 42});
    p.set(halvornButton, {873, 480, 82, 42});
    return p;
}

core::Box PagePlaces::boundsOf(core::ControlRef control) const
{
    const auto found = places.find(keyOf(control));
    // A control never set yields a default Box rather than an error.
    return found == places.end() ? core::Box{} : found->second;
}

void PagePlaces::set(core::ControlRef control, core::Box bounds)
{
    places[keyOf(control)] = bounds;
}

void PagePlaces::move(core::ControlRef control, int dx, int dy)
{
    // Moving a control never set shifts the default Box and stores the result.
    auto b = boundsOf(control);
    set(control, {b.x + dx, b.y + dy, b.width, b.height});
}

void core::PrintTo(const Box& box, std::ostream* os)
{
    *os << "(" << box.x << ", " << box.y << ", " << box.width << ", " << box.height << ")";
}
