#pragma once

#include "tests/gui/support/AlertWatcher.h"
#include "tests/gui/support/EditorOnVirtualPorts.h"
#include "tests/gui/support/ScreenUser.h"
#include "tests/support/SimulatedDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// An editor next to a simulated device, on a bus that delivers on its own thread as the
// operating system's MIDI input does. The device is plugged in (or not) before the editor
// starts; the editor goes first. Alerts are answered at once unless a test says otherwise. The
// device is strict: a request it cannot take fails the test at its tear-down.
class EditorWithDevice : public ::testing::Test, protected EditorOnVirtualPorts
{
protected:
    static constexpr const char* devicePort = "Quorvane Tornelle 2 MIDI 1";

    EditorWithDevice();
    ~EditorWithDevice() override;

    // Plugs the device in, starts the editor and waits until the device's answers to the data
    // request have been handled.
    void connectToDevice();

    void TearDown() override;

    // Puts the editor on the screen, in front of a user who drives it with the mouse and keys.
    ScreenUser& showToUser();
    // The program and system parameter commands (08 and 0E) the device has received, in order,
    // once the bus has delivered what the editor sent so far.
    std::vector<Bytes> editsReceived();

    SimulatedDevice device{bus, devicePort};
    AlertWatcher alerts;
    std::unique_ptr<ScreenUser> user;
};
