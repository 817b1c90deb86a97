#include "core/ModelLayouts.h"

#include "core/CaptionTable.h"
#include "core/KnobTable.h"

namespace core
{
namespace
{
constexpr int captionRaise = 10;

// A title placed over its section's knobs as the build places it, from where they stand now.
TitleSpan spanOfRow(ControlRef title, const SectionTitleRow& row)
{
    jassert(row.xShift == 0 && row.text != nullptr);
    return {title,     row.text,  knob(row.leftKnob), knob(row.rightKnob), knob(row.topKnob),
            row.above, row.height};
}

// Model 0 has no bass enhancer: its knobs and the woofer controls go, and with its frame its
// title.
ModelLayout makeModel0()
{
    ModelLayout m;
    m.hidden = {knob(49), knob(50), knob(54), knob(74), knob(71), knob(85), hiPassSlopeCombo};
    return m;
}

// Model 1 turns the pedal input into a static-speaker input and the drum mode into a line-out
// routing: the USER PANEL row makes room for the static volume at its left, the bass-enhancer
// row becomes the static input's hi-pass and the woofers' own, and the ROTARY page's drum-mode
// group moves up over the routing box.
ModelLayout makeModel1()
{
    ModelLayout m;
    m.knobMoves = {
        {0, -403, 0, 60}, {3, 118, 0, 60}, {5, 118, 0, 60}, {4, 118, 0, 60}, {6, 118, 0, 60}};
    m.captionTexts = {{0, "Static\nVolume", 40}, {71, "Speaker\nLevel", 40}};
    m.titleSpans = {
        {mainTitle(4), "STATIC INPUT", knob(49), knob(81), knob(49), 90, 40},
        {mainTitle(5), "WOOFERS", knob(85), hiPassSlopeCombo, knob(85), 90, 40},
        {rotaryTitle(7), "DRUM MODE", knob(66), knob(67), knob(36), 120, 60},
    };
    m.titleTexts = {{eqTitle(2), "STATIC"}, {rotaryTitle(5), "LINE OUT ROUTING"}};
    m.controlMoves = {{halvornButton, 0, -40}, {centerButton, 0, -10}};
    m.titlesAtFormerY = {{rotaryTitle(5), halvornButton}};
    m.hidden = {knob(49), knob(50), knob(54), knob(74), knob(46)};
    m.shown = {knob(80), knob(81), knob(83), knob(85), hiPassSlopeCombo, routingCombo};
    m.semitoneKnobs = true;
    m.repaints = true;
    return m;
}

// Model 2 has no mix, amplitude modulation, microphone or horn mode: the two rotor groups move
// up and right into the freed space, their titles with them, and the woofer level takes the
// rotary level's place. Only the titles over the moved groups are placed again, so that what a
// layout of another model set up before in the same build stands.
ModelLayout makeModel2()
{
    ModelLayout m;
    for (uint8_t k = 0; k < 8; ++k)
    {
        m.knobMoves.push_back({static_cast<uint8_t>(57 + k), 95, -95, 0});
        m.knobMoves.push_back({static_cast<uint8_t>(35 + k), 95, -95, 0});
    }
    m.knobMoves.push_back({71, -95, 0, 0});
    m.raiseTwoLineCaptions = 60;
    m.titleSpans = {spanOfRow(rotaryTitle(3), rotaryTitleRows[3]),
                    spanOfRow(rotaryTitle(4), rotaryTitleRows[4])};
    m.titleTexts = {{eqTitle(2), "MASTER"}};
    m.hidden = {knob(0),  knob(46), knob(44), knob(45),     knob(43),     knob(65),
                knob(68), knob(66), knob(67), centerButton, halvornButton};
    m.semitoneKnobs = true;
    m.doubleClickValues = {{49, 3}, {54, 15}};
    m.repaints = true;
    return m;
}
} // namespace

const ModelLayout& modelLayout(int modelId)
{
    static const ModelLayout layouts[] = {makeModel0(), makeModel1(), makeModel2()};
    jassert(modelId >= 0 && modelId <= 2);
    return layouts[juce::jlimit(0, 2, modelId)];
}

Box raisedCaptionBounds(Box current, int height)
{
    return {current.x, current.y - captionRaise, knobSize, height};
}

Box titleSpanBounds(const TitleSpan& span, const ControlPlaces& places)
{
    const auto left = places.boundsOf(span.left);
    return {left.x, places.boundsOf(span.top).y - span.aboveTop,
            places.boundsOf(span.right).right() - left.x, span.height};
}
} // namespace core
