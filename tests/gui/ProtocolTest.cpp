/*
 * Checks the bytes that each of the editor's senders puts on the output port. It also checks that
 * nothing goes out, and the command template is unchanged, while no output is open. Last, it
 * checks that applyDumpOrder spreads the dump's positions over the program parameters and keeps
 * the parameters that lie outside the dump.
 */
#include "core/DeviceProtocol.h"
#include "tests/gui/support/EditorOnVirtualPorts.h"
#include "tests/support/DeviceFrames.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class ProtocolTest : public ::testing::Test, protected EditorOnVirtualPorts
{
protected:
    ProtocolTest() { startEditor(); }

    Bytes commandTemplate() const
    {
        // Copies the editor's command buffer, deviceCommandSize bytes long, so a test can compare
        // it before and after a send.
        return Bytes(editor->commandTemplate, editor->commandTemplate + core::deviceCommandSize);
    }
};

TEST_F(ProtocolTest, SendersSendNothingWhileNoOutputIsOpen)
{
    // The snapshot comes first: with no output open, the senders must neither send anything nor
    // touch the template.
    const auto templateBefore = commandTemplate();

    editor->sendCommand(core::cmdSetProgramParam, 5, 64);
    editor->sendStatusRequest();
    editor->sendDataRequest();
    editor->presetName = "Name";
    editor->sendPresetName(2);

    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(commandTemplate(), templateBefore);
}

TEST_F(ProtocolTest, EachSenderSendsItsExactBytes)
{
    openOutput();

    editor->sendCommand(core::cmdSetProgramParam, 65, 52);
    editor->sendCommand(core::cmdSetSystemParam, 3, 64);
    editor->sendStatusRequest();
    editor->sendDataRequest();
    editor->presetName = "Preset 2";
    editor->sendPresetName(1);

    // Command 0D, slot 1, then "Preset 2" in two 7-bit groups and zeros to the field's end.
    Bytes name{0x0D, 0x00, 0x01, 0x00, 0x50, 0x72, 0x65, 0x73, 0x65, 0x74, 0x20, 0x00, 0x32};
    name.resize(core::presetNameMessageSize - 4, 0x00);

    // One frame for each sender call, in the order the calls were made above.
    const std::vector<Bytes> expected{
        frames::device({0x08, 0x00, 0x41, 0x00, 0x34}),
        frames::device({0x0E, 0x00, 0x03, 0x00, 0x40}),
        frames::device({0x01, 0x00, 0x00, 0x00, 0x01}),
        frames::device({0x11, 0x00, 0x00, 0x00, 0x00}),
        frames::device(name),
    };
    EXPECT_EQ(sent(), expected);
}

TEST_F(ProtocolTest, TheStatusRequestLeavesTheCommandTemplateAlone)
{
    openOutput();
    // The template is read only after a command has filled it, so a status request that wrote into
    // it would show up as a difference.
    editor->sendCommand(core::cmdSetProgramParam, 7, 9);
    const auto afterCommand = commandTemplate();

    editor->sendStatusRequest();

    EXPECT_EQ(commandTemplate(), afterCommand);
}

TEST_F(ProtocolTest, ApplyDumpOrderMovesTheDumpIntoTheParameters)
{
    editor->programParams[core::paramModelId] = 2;
    editor->programParams[core::paramLoaderMode] = 1;
    editor->programParams[90] = 0x55;
    // Each position gets a value taken from its own index, so every expectation below shows which
    // position fed which parameter. Parameter 90, the model id and the loader mode are set
    // beforehand to show that applying the dump keeps them.
    for (int j = 0; j < core::dumpLength; ++j)
        editor->dumpBytes[j] =
            static_cast<uint8_t>(j < core::editableParamCount ? j % 100 : j - 87);

    editor->applyDumpOrder();

    EXPECT_EQ(editor->programParams[6], 4);  // position 4 carries parameter 6
    EXPECT_EQ(editor->programParams[53], 8); // position 8 carries parameter 53
    EXPECT_EQ(editor->programParams[88], 9);
    EXPECT_EQ(editor->programParams[90], 0x55);
    EXPECT_EQ(editor->programParams[core::paramPresetVersion], 10);
    EXPECT_EQ(editor->programParams[core::paramModelId], 2);
    EXPECT_EQ(editor->programParams[core::paramLoaderMode], 1);
}
} // namespace
