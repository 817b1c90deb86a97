#pragma once

#include <cstdint>
#include <utility>

namespace core
{
// The controls of the pages as the model layouts and the section frames name them, without the
// GUI: a knob by its parameter number, a section title by its row and index, and the few choice
// boxes, buttons and icons they also refer to. The editor maps each to its component.

enum class ControlKind : uint8_t
{
    knob,        // index: the program parameter
    mainTitle,   // index 0 to 5, on the MAIN page
    eqTitle,     // index 0 to 2, on the EQ page
    rotaryTitle, // index 0 to 7, on the ROTARY page
    eqBandIcon,  // index 0 to 9, on the EQ page
    hiPassSlopeCombo,
    routingCombo,
    centerButton,
    halvornButton
};

struct ControlRef
{
    ControlKind kind;
    uint8_t index = 0;

    constexpr bool operator==(const ControlRef& other) const
    {
        return kind == other.kind && index == other.index;
    }
};

constexpr ControlRef knob(int param)
{
    return {ControlKind::knob, static_cast<uint8_t>(param)};
}
constexpr ControlRef mainTitle(int i)
{
    return {ControlKind::mainTitle, static_cast<uint8_t>(i)};
}
constexpr ControlRef eqTitle(int i)
{
    return {ControlKind::eqTitle, static_cast<uint8_t>(i)};
}
constexpr ControlRef rotaryTitle(int i)
{
    return {ControlKind::rotaryTitle, static_cast<uint8_t>(i)};
}
constexpr ControlRef eqBandIcon(int i)
{
    return {ControlKind::eqBandIcon, static_cast<uint8_t>(i)};
}
constexpr ControlRef hiPassSlopeCombo{ControlKind::hiPassSlopeCombo};
constexpr ControlRef routingCombo{ControlKind::routingCombo};
constexpr ControlRef centerButton{ControlKind::centerButton};
constexpr ControlRef halvornButton{ControlKind::halvornButton};

// The pages lie at this y of the main component, at x 0.
constexpr int pageTop = 78;

// A rectangle in whole pixels: a control's bounds as its page holds them, or a frame's.
struct Box
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return x + width; }
    constexpr int bottom() const { return y + height; }
    constexpr bool operator==(const Box& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// Where the controls stand now, as the editor (or a test) knows it.
class ControlPlaces
{
public:
    virtual ~ControlPlaces() = default;
    virtual Box boundsOf(ControlRef control) const = 0;
};

// Places looked up by a function of the caller's: PlacesBy places([&](ControlRef c) { ... });
template <typename Lookup> class PlacesBy final : public ControlPlaces
{
public:
    explicit PlacesBy(Lookup lookupToUse) : lookup(std::move(lookupToUse)) {}
    Box boundsOf(ControlRef control) const override { return lookup(control); }

private:
    Lookup lookup;
};

// The three layout flags: set by every build, each cleared by the status of one model.
struct LayoutFlags
{
    bool rotarySim = true;
    bool drumMode = true;
    bool bassEnhancer = true;
};
} // namespace core
