#pragma once

#include <cstdint>

namespace core
{
// The editor keeps its copy of the device's settings as plain byte arrays, indexed by parameter
// number; these are their sizes and the numbers that mean something of their own.

// Program parameters 0 to 87 make up the device's current program: the knobs, toggles and choice
// boxes edit them, and command 08 sends them. The knob, caption and descriptor arrays have one
// entry for each, whether or not it has a knob.
constexpr int editableParamCount = 88;

// A program as the device sends and stores it, in its own order (DumpOrder.h): the editable
// parameters, nine positions that all carry parameter 88, and the preset data version.
constexpr int dumpLength = 98;

// The whole program array: the editable parameters, 88 to 96 carried only, then three bytes of
// the editor's own. It is also exactly what a preset file holds.
constexpr int programParamCount = 100;
constexpr int paramPresetVersion = 97;
constexpr int paramModelId = 98;
constexpr int paramLoaderMode = 99;

// Program parameters that the toggle buttons and the choice boxes edit, and the woofer hi-pass
// frequency knob, which the hi-pass slope box switches off while it reads "No Filt".
constexpr int paramHalvorn = 69;
constexpr int paramCenter = 78;
constexpr int paramXoverSlope = 79;
constexpr int paramRouting = 82;
constexpr int paramWooferHiPassFreq = 85;
constexpr int paramHiPassSlope = 86;
constexpr int paramEqSlope = 87;

// The USER PANEL knobs, which the device's MANUAL mode keeps disabled, in the order the editor
// switches them. A preset file loaded in MANUAL mode leaves them as their knobs show them.
constexpr int userPanelParams[] = {3, 6, 5, 4, 0, 48};

// The preset data version this editor writes into every build of the controls.
constexpr uint8_t presetDataVersion = 3;

// The device-wide settings (command 0E, reply 0F); not part of a preset. The numbers not named
// here are received and kept, and nothing reads them.
constexpr int systemParamCount = 26;
constexpr int sysPedalMode = 0;
constexpr int sysManualMode = 2;
constexpr int sysDoubleCcNumber1 = 3;
constexpr int sysDoubleCcNumber2 = 4;
constexpr int sysSingleCcNumber = 5;
constexpr int sysDoubleCcMode = 6;
constexpr int sysSingleCcMode = 7;
} // namespace core
