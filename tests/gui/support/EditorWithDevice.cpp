/*
 * Sets up an editor beside a strict simulated device on a bus that delivers on its own thread. It
 * connects the two and waits until the first exchange is handled. At tear-down it stops the editor
 * before checking what the device complained of.
 */
#include "tests/gui/support/EditorWithDevice.h"

#include "core/DeviceProtocol.h"

#include <gmock/gmock.h>

EditorWithDevice::EditorWithDevice()
    : EditorOnVirtualPorts(VirtualMidiBus::Delivery::onItsOwnThread)
{
    device.setStrict(true);
}

EditorWithDevice::~EditorWithDevice()
{
    // The screen user holds the editor's window, so it goes before the editor.
    user.reset();
    // Before the device and the watcher, which the editor's ports and alerts still reach.
    stopEditor();
}

void EditorWithDevice::connectToDevice()
{
    device.plugIn();
    startEditor();
    ASSERT_TRUE(pumpUntil([&] { return editor->connected; }));
    ASSERT_TRUE(pumpUntil([&] { return !editor->awaitingFirstStatus; }));
    // Flushes what the bus thread still holds and what its arrival posted, so the device's first
    // answers are fully handled.
    bus->waitUntilDelivered();
    handlePostedMessages();
}

void EditorWithDevice::TearDown()
{
    user.reset();
    stopEditor();
    EXPECT_THAT(device.complaints(), ::testing::IsEmpty())
        << "the device was sent requests it cannot take";
}

ScreenUser& EditorWithDevice::showToUser()
{
    user = std::make_unique<ScreenUser>(*editor);
    return *user;
}

std::vector<Bytes> EditorWithDevice::editsReceived()
{
    bus->waitUntilDelivered();
    return device.receivedCommands({core::cmdSetProgramParam, core::cmdSetSystemParam});
}
