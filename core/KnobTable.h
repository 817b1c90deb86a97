/*
 * Describes every knob on the MAIN, EQ and ROTARY pages as constant data, with one KnobRow for
 * each program parameter that has a knob. A row gives where the knob stands, its raw range and
 * default, how its value is shown and coloured, and whether it shows when the controls are built.
 * knobShown decides that last point from the row's KnobShown and the drum-mode and bass-enhancer
 * layout flags. The model layouts in ModelLayouts.cpp then move, hide or show knobs by parameter
 * number, relative to these positions. Some MAIN rows share a spot and depend on only one of each
 * pair showing at a time.
 */
#pragma once

#include "core/DisplayTables.h"

#include <array>
#include <cstdint>

namespace core
{
// What colours a knob's value arc: one kind per family of parameters.
enum class KnobColourKind : uint8_t
{
    // The values 0 to 5 are the indices into knobFillColours, whose size is fixed at 6, so a new
    // kind also needs a colour added there.
    other = 0,
    level = 1,
    frequency = 2,
    qFactor = 3,
    speed = 4,
    ramp = 5
};

// The value arc's colour (ARGB) of each KnobColourKind, by its value.
inline constexpr std::array<uint32_t, 6> knobFillColours = {0xF0FFFBE8, 0xFFF0ECDB, 0xFF953AFD,
                                                            0xFF8D84FF, 0xFFB300B3, 0xFF9C75ED};

// Whether a knob shows when the controls are built: always, never, or after a layout flag.
enum class KnobShown : uint8_t
{
    // Only knobShown reads this value. A model layout's hidden and shown lists can still override
    // it later: param 80 is no here, but Model 1 shows it.
    yes,
    no,
    // The two drum-mode kinds are opposites, and each is used by one row only (param 0 and param
    // 85), so a build shows exactly one of those two knobs.
    whileDrumMode,
    whileNotDrumMode,
    // The five rows with this kind (49, 50, 54, 71, 74) are also in Model 0's hidden list.
    whileBassEnhancer
};

// One knob: its parameter, its page (0 MAIN, 1 EQ, 2 ROTARY), caption, unit, top-left corner on
// the page, highest raw value, double-click default, decimals, colour and display table. Every
// knob is 95 x 95 with raw values from 0 in steps of 1.
struct KnobRow
{
    // The program parameter number, always below editableParamCount here and also the index knob()
    // puts into a ControlRef. Rows are not indexed by it: there is no row for 52, so from param 53
    // on, knobTable[52] holds param 53.
    uint8_t param;
    // One of mainP, eqP or rotaryP. The row order interleaves pages, so code has to filter by this
    // field to get one page's knobs.
    uint8_t page;
    // A '\n' splits the caption into two lines. Model 2 raises every two-line caption, and Model 1
    // replaces the text of knobs 0 and 71.
    const char* caption;
    const char* suffix;
    // Page coordinates, with the page itself at pageTop in the main component. Neighbouring knobs
    // sit 95 apart (EQ x 15, 110, 205). Rows 49 and 80 both stand at (368, 430), as do 50 and 81
    // at (463, 430) and 46 and 83 at (60, 430).
    int x;
    int y;
    // Raw values run from 0 to maxValue inclusive, so the Hi-Pass Q with 10 has 11 steps. In every
    // row, defaultValue lies within that range.
    int maxValue;
    int defaultValue;
    int decimals;
    KnobColourKind colour;
    // Points into a DisplayTables array shared by rows of the same kind; eqGainTable serves ten
    // knobs. Models 1 and 2 switch knobs 29 to 31 to the semitone table.
    const float* table;
    KnobShown shown;
};

// Also the width of a raised caption box, and the column step by which Model 2 moves the rotor
// knobs (95, -95).
constexpr int knobSize = 95;

namespace KnobTableDetail
{
using C = KnobColourKind;
using S = KnobShown;
constexpr uint8_t mainP = 0, eqP = 1, rotaryP = 2;

// Every knob of the MAIN, EQ and ROTARY pages, in ascending parameter order.
// clang-format off
inline constexpr std::array<KnobRow, 74> knobTable = {{
    // param page caption suffix x y max default decimals colour table shown
    {0, mainP, "Pedals\nGain", " %", 771, 215, 127, 127, 0, C::level, percent127Table.data(), S::whileDrumMode},
    {1, mainP, "Hi-Pass\nFreq.", " Hz", 155, 215, 80, 10, 0, C::frequency, hiPassFreqTable.data(), S::yes},
    {2, mainP, "Hi-Pass\nQ", "", 250, 215, 10, 2, 1, C::qFactor, hiPassQTable.data(), S::yes},
    {3, mainP, "Low\nGain", " dB", 368, 215, 127, 64, 2, C::level, toneGainTable.data(), S::yes},
    {4, mainP, "Mid\nGain", " dB", 558, 215, 127, 64, 2, C::level, toneGainTable.data(), S::yes},
    {5, mainP, "Mid\nFreq.", " Hz", 463, 215, 127, 64, 0, C::frequency, midFreqTable.data(), S::yes},
    {6, mainP, "High\nGain", " dB", 653, 215, 127, 64, 2, C::level, toneGainTable.data(), S::yes},
    {7, mainP, "X-Over\nLow", " Hz", 771, 430, 16, 4, 0, C::frequency, xoverFreqTable.data(), S::yes},
    {8, eqP, "Gain", " dB", 15, 220, 48, 24, 2, C::level, eqGainTable.data(), S::yes},
    {9, eqP, "Gain", " dB", 110, 220, 48, 24, 2, C::level, eqGainTable.data(), S::yes},
    {10, eqP, "Gain", " dB", 205, 220, 48, 24, 2, C::level, eqGainTable.data(), S::yes},
    {11, eqP, "Freq.", " Hz", 15, 355, 127, 115, 2, C::frequency, eqFreqTable.data(), S::yes},
    {12, eqP, "Freq.", " Hz", 110, 355, 127, 115, 2, C::frequency, eqFreqTable.data(), S::yes},
    {13, eqP, "Freq.", " Hz", 205, 355, 127, 115, 2, C::frequency, eqFreqTable.data(), S::yes},
    {14, eqP, "Q", "", 15, 490, 28, 8, 2, C::qFactor, eqQTable.data(), S::yes},
    {15, eqP, "Q", "", 110, 490, 28, 8, 2, C::qFactor, eqQTable.data(), S::yes},
    {16, eqP, "Q", "", 205, 490, 28, 8, 2, C::qFactor, eqQTable.data(), S::yes},
    {17, eqP, "Gain", " dB", 323, 220, 48, 24, 2, C::level, eqGainTable.data(), S::yes},
    {18, eqP, "Gain", " dB", 418, 220, 48, 24, 2, C::level, eqGainTable.data(), S::yes},
    {19, eqP, "Gain", " dB", 513, 220, 48, 24, 2, C::level, eqGainTable.data(), S::yes},
    {20, eqP, "Freq.", " Hz", 323, 355, 90, 10, 2, C::frequency, hornEqFreqTable.data(), S::yes},
    {21, eqP, "Freq.", " Hz", 418, 355, 90, 10, 2, C::frequency, hornEqFreqTable.data(), S::yes},
    {22, eqP, "Freq.", " Hz", 513, 355, 90, 10, 2, C::frequency, hornEqFreqTable.data(), S::yes},
    {23, eqP, "Q", "", 323, 490, 28, 8, 2, C::qFactor, eqQTable.data(), S::yes},
    {24, eqP, "Q", "", 418, 490, 28, 8, 2, C::qFactor, eqQTable.data(), S::yes},
    {25, eqP, "Q", "", 513, 490, 28, 8, 2, C::qFactor, eqQTable.data(), S::yes},
    {26, eqP, "Gain", " dB", 726, 220, 48, 24, 2, C::level, eqGainTable.data(), S::yes},
    {27, eqP, "Gain", " dB", 821, 220, 48, 24, 2, C::level, eqGainTable.data(), S::yes},
    {28, eqP, "Gain", " dB", 916, 220, 48, 24, 2, C::level, eqGainTable.data(), S::yes},
    {29, eqP, "Freq.", " Hz", 726, 355, 127, 115, 2, C::frequency, eqFreqTable.data(), S::yes},
    {30, eqP, "Freq.", " Hz", 821, 355, 127, 115, 2, C::frequency, eqFreqTable.data(), S::yes},
    {31, eqP, "Freq.", " Hz", 916, 355, 127, 115, 2, C::frequency, eqFreqTable.data(), S::yes},
    {32, eqP, "Q", "", 726, 490, 28, 8, 2, C::qFactor, eqQTable.data(), S::yes},
    {33, eqP, "Q", "", 821, 490, 28, 8, 2, C::qFactor, eqQTable.data(), S::yes},
    {34, eqP, "Q", "", 916, 490, 28, 8, 2, C::qFactor, eqQTable.data(), S::yes},
    {35, rotaryP, "Speed\nSlow", " rpm", 418, 365, 20, 10, 2, C::speed, slowSpeedTable.data(), S::yes},
    {36, rotaryP, "Speed\nFast", " rpm", 418, 500, 80, 40, 2, C::speed, fastSpeedTable.data(), S::yes},
    {37, rotaryP, "Stop->Slow", " %", 513, 365, 100, 50, 2, C::ramp, rampTable.data(), S::yes},
    {38, rotaryP, "Stop->Fast", " %", 703, 365, 100, 50, 2, C::ramp, rampTable.data(), S::yes},
    {39, rotaryP, "Slow->Fast", " %", 608, 365, 100, 50, 2, C::ramp, rampTable.data(), S::yes},
    {40, rotaryP, "Slow->Stop", " %", 513, 500, 100, 50, 2, C::ramp, rampTable.data(), S::yes},
    {41, rotaryP, "Fast->Stop", " %", 703, 500, 100, 50, 2, C::ramp, rampTable.data(), S::yes},
    {42, rotaryP, "Fast->Slow", " %", 608, 500, 100, 50, 2, C::ramp, rampTable.data(), S::yes},
    {43, rotaryP, "AM Level", "", 418, 170, 40, 5, 2, C::other, amLevelTable.data(), S::yes},
    {44, rotaryP, "Rotary\nDry", " %", 15, 170, 100, 0, 0, C::other, identityTable.data(), S::yes},
    {45, rotaryP, "Rotary\nWet", " %", 110, 170, 100, 100, 0, C::other, identityTable.data(), S::yes},
    {46, mainP, "Rotary\nLevel", " %", 60, 430, 100, 40, 0, C::level, identityTable.data(), S::yes},
    {47, mainP, "Horn\nLevel", " %", 250, 430, 100, 50, 0, C::level, percent200Table.data(), S::yes},
    {48, mainP, "Volume", " %", 866, 215, 127, 127, 0, C::level, percent127Table.data(), S::yes},
    {49, mainP, "Sidechain\nFreq.", " Hz", 368, 430, 8, 0, 0, C::frequency, sidechainFreqTable.data(), S::whileBassEnhancer},
    {50, mainP, "Max\nGain", " dB", 463, 430, 15, 0, 0, C::level, identityTable.data(), S::whileBassEnhancer},
    {51, mainP, "Organ\nLevel", " %", 60, 215, 127, 127, 0, C::level, percent127Table.data(), S::yes},
    {53, mainP, "X-Over\nHi", " Hz", 866, 430, 16, 4, 0, C::frequency, xoverFreqTable.data(), S::yes},
    {54, mainP, "Threshold", " dB", 558, 430, 30, 20, 0, C::other, thresholdTable.data(), S::whileBassEnhancer},
    {55, eqP, "Gain", " dB", 608, 220, 48, 24, 2, C::level, eqGainTable.data(), S::yes},
    {56, eqP, "Freq.", " Hz", 608, 355, 20, 0, 2, C::frequency, eqBand4FreqTable.data(), S::yes},
    {57, rotaryP, "Speed\nSlow", " rpm", 15, 365, 20, 10, 2, C::speed, slowSpeedTable.data(), S::yes},
    {58, rotaryP, "Speed\nFast", " rpm", 15, 500, 80, 40, 2, C::speed, fastSpeedTable.data(), S::yes},
    {59, rotaryP, "Stop->Slow", " %", 110, 365, 100, 50, 2, C::ramp, rampTable.data(), S::yes},
    {60, rotaryP, "Stop->Fast", " %", 300, 365, 100, 50, 2, C::ramp, rampTable.data(), S::yes},
    {61, rotaryP, "Slow->Fast", " %", 205, 365, 100, 50, 2, C::ramp, rampTable.data(), S::yes},
    {62, rotaryP, "Slow->Stop", " %", 110, 500, 100, 50, 2, C::ramp, rampTable.data(), S::yes},
    {63, rotaryP, "Fast->Stop", " %", 300, 500, 100, 50, 2, C::ramp, rampTable.data(), S::yes},
    {64, rotaryP, "Fast->Slow", " %", 205, 500, 100, 50, 2, C::ramp, rampTable.data(), S::yes},
    {65, rotaryP, "Radius", " m", 608, 170, 100, 52, 2, C::other, radiusTable.data(), S::yes},
    {66, rotaryP, "Mic\nRadius", " m", 821, 170, 100, 16, 2, C::other, micRadiusTable.data(), S::yes},
    {67, rotaryP, "Mic\nAngle", " deg", 916, 170, 60, 45, 2, C::other, identityTable.data(), S::yes},
    {68, rotaryP, "Directivity", " deg", 513, 170, 54, 36, 2, C::other, directivityTable.data(), S::yes},
    {71, mainP, "Woofer\nLevel", " %", 155, 430, 100, 50, 0, C::level, percent200Table.data(), S::whileBassEnhancer},
    {74, mainP, "Ratio", ":1", 653, 430, 9, 3, 0, C::other, ratioTable.data(), S::whileBassEnhancer},
    {80, mainP, "Hi-Pass\nFreq.", " Hz", 368, 430, 80, 10, 0, C::frequency, hiPassFreqTable.data(), S::no},
    {81, mainP, "Hi-Pass\nQ", "", 463, 430, 10, 2, 1, C::qFactor, hiPassQTable.data(), S::no},
    {83, mainP, "Line Out\nLevel", " %", 60, 430, 100, 40, 0, C::level, percent200Table.data(), S::no},
    {85, mainP, "Hi-Pass\nFreq.", " Hz", 581, 430, 20, 2, 0, C::frequency, wooferHiPassFreqTable.data(), S::whileNotDrumMode},
}};
// clang-format on
} // namespace KnobTableDetail

using KnobTableDetail::knobTable;

// Whether a knob of this row shows, given the layout flags at build time.
constexpr bool knobShown(KnobShown shown, bool drumModeLayout, bool bassEnhancerLayout)
{
    // The row's kind alone decides which flag matters; yes and no ignore both flags.
    switch (shown)
    {
    case KnobShown::yes:
        return true;
    case KnobShown::no:
        return false;
    case KnobShown::whileDrumMode:
        return drumModeLayout;
    case KnobShown::whileNotDrumMode:
        return !drumModeLayout;
    case KnobShown::whileBassEnhancer:
        return bassEnhancerLayout;
    }
    // Reached only for a value outside the five enumerators, such as a byte cast to KnobShown;
    // such a knob stays hidden.
    return false;
}
} // namespace core
