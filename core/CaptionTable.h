#pragma once

#include "core/ParameterModel.h"

namespace core
{
// The fixed texts of the pages and where they stand. Most titles are placed from the knobs of
// their section as the last build left them, so that a layout that moves knobs places its titles
// again from the same rows.

// A section title: its left edge at a knob's left edge (shifted right by xShift), its top a
// fixed distance above another knob's top, its right edge at a third knob's right edge.
struct SectionTitleRow
{
    const char* text; // null: the builder chooses it from the layout flags
    int leftKnob;
    int xShift;
    int topKnob;
    int above;
    int rightKnob;
    int height;
};

// MAIN page, titles 0 to 4 ("WOOFERS", title 5, is the model-1 layout's own).
constexpr SectionTitleRow mainTitleRows[] = {
    {"INPUT", 51, 0, 51, 90, 2, 40},          {"USER PANEL", 3, 0, 3, 90, 53, 40},
    {"X-OVER", 7, 10, 7, 90, 53, 40},         {"LEVELS", 46, 0, 46, 90, 47, 40},
    {"BASS ENHANCER", 49, 0, 49, 90, 74, 40},
};
constexpr int xoverTitle = 2;
constexpr int bassEnhancerTitle = 4;

// EQ page: the woofer, horn and third group titles.
constexpr SectionTitleRow eqTitleRows[] = {
    {"WOOFER", 8, 0, 8, 130, 10, 60},
    {"HORN", 17, 0, 17, 130, 55, 60},
    {nullptr, 26, 0, 26, 130, 28, 60},
};

// ROTARY page, titles 0 to 6 (title 7 is the model-1 layout's own).
constexpr SectionTitleRow rotaryTitleRows[] = {
    {"MAIN", 44, 0, 44, 90, 45, 60},       {"AM MODULATION", 43, 0, 43, 90, 65, 60},
    {"MICROPHONE", 66, 0, 66, 90, 67, 60}, {"HORN SPEED", 57, 0, 57, 90, 63, 60},
    {"DRUM SPEED", 35, 0, 35, 90, 41, 60}, {nullptr, 66, 0, 36, 90, 67, 60},
    {"HORN MODE", 66, 0, 35, 90, 67, 60},
};

// The third EQ group and the fifth ROTARY title name what the model makes of that section.
constexpr const char* eqThirdGroupTitle(bool drumModeLayout, bool rotarySimLayout)
{
    if (!drumModeLayout)
        return "STATIC";
    return rotarySimLayout ? "PEDAL" : "MASTER";
}

constexpr const char* rotaryFifthTitle(bool drumModeLayout)
{
    return drumModeLayout ? "DRUM MODE" : "LINE OUT ROUTING";
}

// The ten EQ bands, one per gain knob, left to right; the title and the icon stand above the
// knob.
struct EqBandRow
{
    int gainKnob;
    const char* title;
    const char* icon; // an embedded image
};

constexpr EqBandRow eqBandRows[] = {
    {8, "EQ1", "bell_filter"},    {9, "EQ2", "bell_filter"},  {10, "EQ3", "bell_filter"},
    {17, "EQ1", "bell_filter"},   {18, "EQ2", "bell_filter"}, {19, "EQ3", "bell_filter"},
    {55, "EQ4", "shelfH_filter"}, {26, "EQ1", "bell_filter"}, {27, "EQ2", "bell_filter"},
    {28, "EQ3", "bell_filter"},
};

// The SYSTEM page, row by row from the top: caption labels at (40, y, 190, 60); the control of
// a row (a choice box or a controller-number field, 242 x 28) stands 23 px right of its caption
// and 15 px below its top.
struct SystemCaptionRow
{
    int label; // index into the editor's systemTitles
    const char* text;
    bool sectionTitle;
    int y;
    int ccNumberParam; // the system parameter of the field below the caption, or -1
};

constexpr SystemCaptionRow systemCaptionRows[] = {
    {0, "SYSTEM PARAMS", true, 80, -1},
    {1, "Rotary Pedal Mode", false, 116, -1},
    {2, "CONTROL CHANGES", true, 188, -1},
    {6, "Double CC Mode", false, 224, -1},
    {3, "CC Brake", false, 260, sysDoubleCcNumber1},
    {4, "CC Slow/Fast", false, 296, sysDoubleCcNumber2},
    {7, "Single CC Mode", false, 344, -1},
    {5, "CC Brake/Slow/Fast", false, 380, sysSingleCcNumber},
};
constexpr int systemCaptionX = 40;
constexpr int systemCaptionWidth = 190;
constexpr int systemCaptionHeight = 60;
constexpr int systemControlGap = 23;
constexpr int systemControlDrop = 15;
constexpr int systemControlWidth = 242;
constexpr int systemControlHeight = 28;
constexpr int pedalModeCaption = 1;
constexpr int doubleCcModeCaption = 6;
constexpr int singleCcModeCaption = 7;

// The captions of the controller-number fields say what each controller does in the chosen CC
// mode: Mode 1 (index 0), or anything else.
constexpr int doubleCcFirstCaption = 3;
constexpr int doubleCcSecondCaption = 4;
constexpr int singleCcCaption = 5;

struct DoubleCcCaptions
{
    const char* first;
    const char* second;
};

constexpr DoubleCcCaptions doubleCcCaptions(int modeIndex)
{
    return modeIndex == 0 ? DoubleCcCaptions{"CC Brake", "CC Slow/Fast"}
                          : DoubleCcCaptions{"CC Stop Mode", "CC Slow-Stop/Fast"};
}

constexpr const char* singleCcCaptionText(int modeIndex)
{
    return modeIndex == 0 ? "CC Brake/Slow/Fast" : "CC Slow/Brake/Fast";
}
} // namespace core
