#include "editor/core/ParameterModel.h"
#include "tests/support/EditorOnVirtualPorts.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class ProtocolTest : public ::testing::Test, protected EditorOnVirtualPorts
{
};

TEST_F(ProtocolTest, SendersSendNothingWhileNoOutputIsOpen)
{
    const Bytes templateBefore(editor.commandTemplate, editor.commandTemplate + 9);

    editor.sendCommand(core::cmdSetProgramParam, 5, 64);
    editor.sendStatusRequest();
    editor.sendDataRequest();
    editor.presetName = "Name";
    editor.sendPresetName(2);

    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(Bytes(editor.commandTemplate, editor.commandTemplate + 9), templateBefore);
}

TEST_F(ProtocolTest, EachSenderSendsItsExactBytes)
{
    openOutput();

    editor.sendCommand(core::cmdSetProgramParam, 65, 52);
    editor.sendCommand(core::cmdSetSystemParam, 3, 64);
    editor.sendStatusRequest();
    editor.sendDataRequest();
    editor.presetName = "Preset 2";
    editor.sendPresetName(1);

    Bytes name{0xF0, 0x7D, 0x1E, 0x0D, 0x00, 0x01, 0x00, 0x50,
               0x72, 0x65, 0x73, 0x65, 0x74, 0x20, 0x00, 0x32};
    name.resize(46, 0x00);
    name.push_back(0xF7);

    const std::vector<Bytes> expected{
        {0xF0, 0x7D, 0x1E, 0x08, 0x00, 0x41, 0x00, 0x34, 0xF7},
        {0xF0, 0x7D, 0x1E, 0x0E, 0x00, 0x03, 0x00, 0x40, 0xF7},
        {0xF0, 0x7D, 0x1E, 0x01, 0x00, 0x00, 0x00, 0x01, 0xF7},
        {0xF0, 0x7D, 0x1E, 0x11, 0x00, 0x00, 0x00, 0x00, 0xF7},
        name,
    };
    EXPECT_EQ(sent(), expected);
}

TEST_F(ProtocolTest, TheStatusRequestLeavesTheCommandTemplateAlone)
{
    openOutput();
    editor.sendCommand(core::cmdSetProgramParam, 7, 9);
    const Bytes afterCommand(editor.commandTemplate, editor.commandTemplate + 9);

    editor.sendStatusRequest();

    EXPECT_EQ(Bytes(editor.commandTemplate, editor.commandTemplate + 9), afterCommand);
}

TEST_F(ProtocolTest, ApplyDumpOrderMovesTheDumpIntoTheParameters)
{
    editor.programParams[core::paramModelId] = 2;
    editor.programParams[core::paramLoaderMode] = 1;
    editor.programParams[90] = 0x55;
    for (int j = 0; j < core::dumpLength; ++j)
        editor.dumpBytes[j] = static_cast<uint8_t>(j < core::editableParamCount ? j % 100 : j - 87);

    editor.applyDumpOrder();

    EXPECT_EQ(editor.programParams[6], 4);  // position 4 carries parameter 6
    EXPECT_EQ(editor.programParams[53], 8); // position 8 carries parameter 53
    EXPECT_EQ(editor.programParams[88], 9);
    EXPECT_EQ(editor.programParams[90], 0x55);
    EXPECT_EQ(editor.programParams[core::paramPresetVersion], 10);
    EXPECT_EQ(editor.programParams[core::paramModelId], 2);
    EXPECT_EQ(editor.programParams[core::paramLoaderMode], 1);
}
} // namespace
