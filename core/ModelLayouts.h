#pragma once

#include "core/PageControls.h"

#include <array>
#include <vector>

namespace core
{
// How each model of the device changes the full layout that every build makes. A layout moves
// controls relative to where the build put them, so it is right only on a fresh build and runs
// at most once per build; the layout flags see to that. The editor applies the steps in the
// order of the members below.

// A knob moved by (dx, dy); its caption then raised to the height given (0: left where the
// move put it, one line above the knob).
struct KnobMove
{
    uint8_t knob;
    int dx;
    int dy;
    int raisedCaptionHeight;
};

// A knob caption given a new text, then raised to the height given.
struct CaptionText
{
    uint8_t knob;
    const char* text;
    int raisedHeight;
};

// A section title set up over a span of controls: from the left edge of `left` to the right edge
// of `right`, its top `aboveTop` pixels above the top of `top`.
struct TitleSpan
{
    ControlRef title;
    const char* text;
    ControlRef left;
    ControlRef right;
    ControlRef top;
    int aboveTop;
    int height;
};

// A title that only changes its text.
struct TitleText
{
    ControlRef title;
    const char* text;
};

// A button moved by (dx, dy).
struct ControlMove
{
    ControlRef control;
    int dx;
    int dy;
};

// A title that takes the y a control had before its move, keeping its x and size.
struct TitleAtFormerY
{
    ControlRef title;
    ControlRef movedControl;
};

// A knob's double-click (and Alt-click) value.
struct DoubleClickValue
{
    uint8_t knob;
    int raw;
};

struct ModelLayout
{
    std::vector<KnobMove> knobMoves;
    std::vector<CaptionText> captionTexts;
    // Every knob whose record's caption has two lines gets its caption raised to this height
    // (0: none is).
    int raiseTwoLineCaptions = 0;
    std::vector<TitleSpan> titleSpans;
    std::vector<TitleText> titleTexts;
    std::vector<ControlMove> controlMoves;
    std::vector<TitleAtFormerY> titlesAtFormerY;
    // Controls only: a section title shows while its frame is drawn (isTitleShown), which the
    // editor sees to after every layout.
    std::vector<ControlRef> hidden;
    std::vector<ControlRef> shown;
    // Knobs 29 to 31 switch to the semitone table.
    bool semitoneKnobs = false;
    std::vector<DoubleClickValue> doubleClickValues;
    // Model 0 leaves its frames to the next repaint; the others repaint at once.
    bool repaints = false;
};

// The layout of model 0, 1 or 2 (the only models that have one).
const ModelLayout& modelLayout(int modelId);

// Under the model 1 and model 2 layouts the three EQ frequency knobs of the third group step in
// semitones from 110 Hz: raw 0 to 79 of semitoneTable, 38 (990 Hz) on a double-click.
inline constexpr std::array<int, 3> semitoneKnobs = {29, 30, 31};
constexpr int semitoneMaximum = 79;
constexpr int semitoneDoubleClickValue = 38;

// A raised caption: top-aligned text in a box as wide as a knob, 10 px above where it stood.
Box raisedCaptionBounds(Box current, int height);

// Where a title spanning its controls stands.
Box titleSpanBounds(const TitleSpan& span, const ControlPlaces& places);
} // namespace core
