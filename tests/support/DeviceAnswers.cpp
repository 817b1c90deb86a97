/*
 * Simulates the device's side of the protocol. deviceAnswers checks that a message is one whole
 * system-exclusive frame and routes it by its leading bytes, either to answerCommand for the
 * device's own commands or to answerFileDump for the loader. Both change the DeviceState passed in
 * and return a DeviceAnswer that holds replies, a complaint or a restart request. The caller
 * carries out any restart.
 */
#include "tests/support/DeviceAnswers.h"

#include "core/DeviceProtocol.h"
#include "core/DeviceReplies.h"
#include "core/DumpOrder.h"
#include "tests/support/DeviceFrames.h"

namespace
{
// An answer that has only the reason, with no replies and no restart.
DeviceAnswer refused(std::string why)
{
    DeviceAnswer answer;
    answer.complaint = std::move(why);
    return answer;
}

DeviceAnswer answerCommand(const uint8_t* raw, int size, DeviceState& state)
{
    // Byte 3 follows F0, the manufacturer id and the family byte.
    const auto command = raw[3];

    if (command == core::cmdSetPresetName)
    {
        if (size != core::presetNameMessageSize)
            return refused("a preset-name message of another size");
        // The name field lies where the name reply has it.
        state.pendingName = core::readPresetNameReply(raw + 1);
        // No reply is sent; the name waits in pendingName until a store command takes it.
        return {};
    }

    if (size != core::deviceCommandSize)
        return refused("a command of another size");

    // Index and value are each two 7-bit bytes, high byte first: bytes 01 02 give 1*128+2 = 130.
    const int index = (raw[4] << 7) | raw[5];
    const int value = (raw[6] << 7) | raw[7];
    DeviceAnswer answer;

    switch (command)
    {
    case core::cmdStatusRequest:
        answer.replies.push_back(state.statusReply());
        break;
    case core::cmdRequestData:
        // The loader knows nothing of programs.
        if (!state.inLoader)
            answer.replies = {state.programDumpReply(), state.presetNameReply(),
                              state.systemDumpReply()};
        break;
    case core::cmdSetProgramParam:
    {
        const auto position = dumpPositionOf(index);
        // The index must appear in the dump order and lie in the editable range; the value check
        // catches a nonzero high byte.
        if (position < 0 || index >= core::editableParamCount || value > 0x7F)
            return refused("no such program parameter or value");
        state.program[static_cast<size_t>(position)] = static_cast<uint8_t>(value);
        break;
    }
    case core::cmdSetSystemParam:
        if (index >= core::systemParamCount || value > 0x7F)
            return refused("no such system parameter or value");
        state.system[static_cast<size_t>(index)] = static_cast<uint8_t>(value);
        break;
    case core::cmdStorePreset:
        if (value >= DeviceState::slotCount)
            return refused("no such preset slot");
        // Storing copies the current program and the pending name into the slot and makes that
        // slot and name current. pendingName is not cleared, so a second store with no new name
        // reuses it.
        state.slotPrograms[static_cast<size_t>(value)] = state.program;
        state.slotNames[static_cast<size_t>(value)] = state.pendingName;
        state.presetName = state.pendingName;
        state.slot = static_cast<uint8_t>(value);
        break;
    case core::cmdPrepareUpload:
        answer.restart = DeviceAnswer::Restart::intoLoader;
        break;
    default:
        return refused("an unknown command");
    }
    return answer;
}

DeviceAnswer answerFileDump(const uint8_t* raw, int size, DeviceState& state)
{
    if (!state.inLoader)
        return refused("a File Dump message outside the loader");

    const auto outcome = state.loader.receive(raw, size);
    DeviceAnswer answer;
    answer.complaint = outcome.complaint;
    if (outcome.reply)
        answer.replies.push_back(*outcome.reply);
    if (outcome.fileComplete)
    {
        // The new firmware reports its own release, when the file names one.
        if (const auto release = SimulatedLoader::releaseIn(state.loader.file()))
        {
            // A release of 210 becomes firmware 2.10.
            state.firmwareMajor = static_cast<uint8_t>(*release / 100);
            state.firmwareMinor = static_cast<uint8_t>(*release % 100);
        }
        // The restart is reported only once the loader marks the file complete.
        answer.restart = DeviceAnswer::Restart::intoFirmware;
    }
    return answer;
}
} // namespace

Bytes DeviceState::statusReply() const
{
    return frames::statusReply(lowestEditorVersion, model, firmwareMajor, firmwareMinor, inLoader);
}

Bytes DeviceState::programDumpReply() const
{
    return frames::programDumpReply(slot, program);
}

Bytes DeviceState::presetNameReply() const
{
    return frames::presetNameReply(presetName);
}

Bytes DeviceState::systemDumpReply() const
{
    return frames::systemDumpReply(system);
}

DeviceAnswer deviceAnswers(const uint8_t* raw, int size, DeviceState& state)
{
    // The size check also makes sure raw[1] to raw[3] exist before they are read here and in
    // answerCommand.
    if (size < 4 || raw[0] != 0xF0 || raw[size - 1] != 0xF7)
        return refused("not a whole system-exclusive message");
    if (raw[1] == core::manufacturerId && raw[2] == core::familyByte)
        return answerCommand(raw, size, state);
    if (raw[1] == core::fileDumpId)
        return answerFileDump(raw, size, state);
    return refused("not for this device");
}

int dumpPositionOf(int parameter)
{
    // Returns the first matching position, since the index in dumpOrder is the position.
    for (size_t j = 0; j < core::dumpOrder.size(); ++j)
        if (core::dumpOrder[j] == parameter)
            return static_cast<int>(j);
    return -1;
}
