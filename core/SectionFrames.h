#pragma once

#include "core/PageControls.h"

#include <array>
#include <vector>

namespace core
{
// The section frames: translucent rounded rectangles that group the knobs of a section under
// its title. Nothing stores them; every paint derives them from where the controls stand now and
// from the layout flags, so they follow the model layouts without further work. A frame uses its
// controls' bounds whether they are shown or hidden.

// How a frame is placed from its controls. Every section frame overhangs its first and last
// control by 5 px; its top and height differ by page.
enum class FrameShape : uint8_t
{
    // Top 5 px above the title on screen; as high as the height knob plus 105.
    mainSection,
    // An EQ band's column, drawn as an outline only: inset 6 px into its gain knob, from the top
    // of the band's title and icon (80 px above the gain knob) down to the bottom of the Q row.
    eqBand,
    // Top 5 px above the title on screen; down to 15 px below the height knob.
    eqGroup,
    // Top 5 px below the title's top on screen; down to the bottom of the height knob.
    rotarySection
};

// Which layout flags a frame is drawn under.
enum class DrawnWhile : uint8_t
{
    always,
    rotarySim,
    drumMode,
    notDrumMode,
    bassEnhancerAndDrumMode,
    bassEnhancerNotDrumMode,
    rotarySimNotDrumMode
};

struct FrameRule
{
    const char* name;
    FrameShape shape;
    ControlRef from;       // the first control (an EQ band's gain knob)
    ControlRef to;         // the last control
    ControlRef title;      // the title the frame sits under (an EQ band: the first band icon)
    ControlRef heightFrom; // the knob whose height or bottom gives the frame's height
    DrawnWhile drawn;
};

namespace FrameRuleDetail
{
using S = FrameShape;
using W = DrawnWhile;

// In drawing order.
// clang-format off
inline constexpr std::array<FrameRule, 8> mainPageFrames = {{
    {"INPUT", S::mainSection, knob(51), knob(2), mainTitle(0), knob(51), W::always},
    {"USER PANEL", S::mainSection, knob(3), knob(53), mainTitle(1), knob(3), W::drumMode},
    {"USER PANEL", S::mainSection, knob(0), knob(53), mainTitle(1), knob(3), W::notDrumMode},
    {"WOOFERS", S::mainSection, knob(85), hiPassSlopeCombo, mainTitle(5), knob(85), W::notDrumMode},
    {"X-OVER", S::mainSection, knob(7), knob(53), mainTitle(2), knob(7), W::always},
    {"LEVELS", S::mainSection, knob(46), knob(47), mainTitle(3), knob(46), W::always},
    {"BASS ENHANCER", S::mainSection, knob(49), knob(74), mainTitle(4), knob(49), W::bassEnhancerAndDrumMode},
    {"BASS ENHANCER", S::mainSection, knob(49), knob(81), mainTitle(4), knob(49), W::bassEnhancerNotDrumMode},
}};

// The ten bands (one per gain knob, left to right), then the three groups over them.
inline constexpr std::array<FrameRule, 13> eqPageFrames = {{
    {"EQ band 1", S::eqBand, knob(8), knob(8), eqBandIcon(0), knob(14), W::always},
    {"EQ band 2", S::eqBand, knob(9), knob(9), eqBandIcon(0), knob(14), W::always},
    {"EQ band 3", S::eqBand, knob(10), knob(10), eqBandIcon(0), knob(14), W::always},
    {"EQ band 4", S::eqBand, knob(17), knob(17), eqBandIcon(0), knob(14), W::always},
    {"EQ band 5", S::eqBand, knob(18), knob(18), eqBandIcon(0), knob(14), W::always},
    {"EQ band 6", S::eqBand, knob(19), knob(19), eqBandIcon(0), knob(14), W::always},
    {"EQ band 7", S::eqBand, knob(55), knob(55), eqBandIcon(0), knob(14), W::always},
    {"EQ band 8", S::eqBand, knob(26), knob(26), eqBandIcon(0), knob(14), W::always},
    {"EQ band 9", S::eqBand, knob(27), knob(27), eqBandIcon(0), knob(14), W::always},
    {"EQ band 10", S::eqBand, knob(28), knob(28), eqBandIcon(0), knob(14), W::always},
    {"WOOFER", S::eqGroup, knob(8), knob(10), eqTitle(0), knob(14), W::always},
    {"HORN", S::eqGroup, knob(17), knob(55), eqTitle(1), knob(23), W::always},
    {"PEDAL, MASTER or STATIC", S::eqGroup, knob(26), knob(28), eqTitle(2), knob(32), W::always},
}};

inline constexpr std::array<FrameRule, 6> rotaryPageFrames = {{
    {"MAIN", S::rotarySection, knob(44), knob(45), rotaryTitle(0), knob(44), W::rotarySim},
    {"AM MODULATION", S::rotarySection, knob(43), knob(65), rotaryTitle(1), knob(43), W::rotarySim},
    {"MICROPHONE", S::rotarySection, knob(66), knob(67), rotaryTitle(2), knob(66), W::rotarySim},
    {"HORN MODE", S::rotarySection, knob(66), knob(67), rotaryTitle(6), knob(36), W::rotarySim},
    {"HORN SPEED", S::rotarySection, knob(58), knob(60), rotaryTitle(3), knob(58), W::always},
    {"DRUM SPEED", S::rotarySection, knob(36), knob(38), rotaryTitle(4), knob(36), W::always},
}};
// clang-format on
} // namespace FrameRuleDetail

using FrameRuleDetail::eqPageFrames;
using FrameRuleDetail::mainPageFrames;
using FrameRuleDetail::rotaryPageFrames;

// A section title shows exactly while a frame it stands in is drawn, whatever layouts have set
// it up or hidden it since the last build: a frame never goes without its title, nor a title
// without its frame. Most titles head a frame of the rules above. Two stand inside the ROTARY
// page's right-hand frame (the one under "HORN MODE") and head none: the fifth title, and the
// "DRUM MODE" title that only the model-1 layout sets up above it.
struct InnerTitle
{
    ControlRef title;
    DrawnWhile shown;
};

inline constexpr std::array<InnerTitle, 2> innerTitles = {{
    {rotaryTitle(5), DrawnWhile::rotarySim},
    {rotaryTitle(7), DrawnWhile::rotarySimNotDrumMode},
}};

// The section titles of the MAIN, EQ and ROTARY pages.
inline constexpr std::array<ControlRef, 17> sectionTitles = {
    mainTitle(0),   mainTitle(1),   mainTitle(2),   mainTitle(3),   mainTitle(4),   mainTitle(5),
    eqTitle(0),     eqTitle(1),     eqTitle(2),     rotaryTitle(0), rotaryTitle(1), rotaryTitle(2),
    rotaryTitle(3), rotaryTitle(4), rotaryTitle(5), rotaryTitle(6), rotaryTitle(7)};

// One frame to draw, in the main component's coordinates, with the title it stands under. An
// outline-only frame is drawn with a transparent fill.
struct SectionFrame
{
    const char* name;
    Box bounds;
    bool outlineOnly;
    ControlRef title;
};

// Every frame has this corner radius.
constexpr float frameCornerRadius = 4.0f;

bool isDrawn(DrawnWhile drawn, LayoutFlags flags);

// Whether a section title shows under the flags.
bool isTitleShown(ControlRef title, LayoutFlags flags);

// The frames of page 0 (MAIN), 1 (EQ) or 2 (ROTARY) in drawing order; page 3 (SYSTEM), and any
// other, has none.
std::vector<SectionFrame> sectionFrames(int page, LayoutFlags flags, const ControlPlaces& places);
} // namespace core
