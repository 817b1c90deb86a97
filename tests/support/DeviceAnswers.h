#pragma once

#include "core/ParameterModel.h"
#include "tests/support/Bytes.h"
#include "tests/support/SimulatedLoader.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What the rotary simulator holds: what its status reports, its current program (in dump order),
// preset name, system parameters and slot, its six preset slots, and its firmware loader.
struct DeviceState
{
    static constexpr int slotCount = 6;

    uint8_t model = 0;
    uint8_t firmwareMajor = 1;
    uint8_t firmwareMinor = 10;
    uint8_t lowestEditorVersion = 1;
    bool inLoader = false;
    std::array<uint8_t, core::dumpLength> program{};
    juce::String presetName;
    std::array<uint8_t, core::systemParamCount> system{};
    uint8_t slot = 0;
    std::array<std::array<uint8_t, core::dumpLength>, slotCount> slotPrograms{};
    std::array<juce::String, slotCount> slotNames;
    // The name of the next preset stored: a preset-name message comes before its store command.
    juce::String pendingName;
    SimulatedLoader loader;

    // The replies it would send now, whole.
    Bytes statusReply() const;
    Bytes programDumpReply() const;
    Bytes presetNameReply() const;
    Bytes systemDumpReply() const;
};

// What the device does about one request.
struct DeviceAnswer
{
    enum class Restart
    {
        none,
        // Command 07: its ports vanish for a while and come back with the loader running.
        intoLoader,
        // The end of a whole file: the same, back into the (new) firmware.
        intoFirmware
    };

    // Whole frames, in the order it sends them.
    std::vector<Bytes> replies;
    // Why the request could not be taken (malformed, unknown, out of range or out of place);
    // empty when it was taken.
    std::string complaint;
    Restart restart = Restart::none;
};

// Everything the device says and keeps, apart from its ports, its threads and its faults: one
// received message in, its replies out, the state changed as the device changes it. The status
// request (01) is answered with the status (02) in either mode; the data request (11) with the
// program dump (09), the preset name (0C) and the system dump (0F), except by the loader, which
// knows nothing of programs; program parameters (08), system parameters (0E) and presets (0D
// then 0B) are stored; File Dump messages go to the loader, which answers them
// (SimulatedLoader.h). A restart is left to the caller, which owns the ports: state.inLoader
// changes with it, not here.
DeviceAnswer deviceAnswers(const uint8_t* message, int size, DeviceState& state);

// The dump position that carries a program parameter, -1 for none.
int dumpPositionOf(int parameter);
