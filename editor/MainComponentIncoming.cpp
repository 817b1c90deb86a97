/*
 * Runs on the MIDI input thread and turns the device's system-exclusive traffic into editor state.
 * Messages from ports that are not the device's are dropped. Each accepted message restarts the
 * link time-out and is copied without its first byte into lastSysEx. Device replies then go to
 * handleDeviceReply, which writes parameter arrays in place and posts refreshes, layout and
 * version checks and preset names to the message thread. File-dump handshakes go to
 * handleHandshake, which records the handshake for the ack timer and either reports a cancel or
 * advances upload progress.
 */
#include "editor/MainComponent.h"

#include "core/DeviceReplies.h"
#include "core/DumpOrder.h"
#include "core/StatusRules.h"

#include <cstring>

void MainComponent::handleIncomingMidiMessage(juce::MidiInput* source,
                                              const juce::MidiMessage& message)
{
    // Ports that the system's list names are checked by their own name; others by the name of
    // the input the editor opened.
    if (!isDevicePort(source != nullptr ? source->getName() : midiInputName))
        return;

    const auto* raw = message.getRawData();
    // The classification gives the message kind, its payload length and whether it belongs to a
    // file dump.
    const auto incoming = core::classifyIncoming(raw, message.getRawDataSize());
    if (incoming.kind == core::IncomingKind::notSysEx)
        return;

    // Any system-exclusive message from the device is a sign of life, even one that is read no
    // further.
    startTimer(linkTimeoutTimer, 8000);
    // The time-out is restarted and at once stopped again while an upload is requested, so no link
    // time-out can end a connection that is waiting for the loader.
    if (uploadRequested)
        stopTimer(linkTimeoutTimer);

    // An oversized message has already counted as a sign of life, but none of it is copied or
    // read.
    if (incoming.kind == core::IncomingKind::oversized)
        return;
    // The copy starts one byte in, so every offset the readers use, such as b[2], counts from just
    // after the leading byte.
    std::memcpy(lastSysEx, raw + 1, static_cast<size_t>(incoming.length));

    if (incoming.kind == core::IncomingKind::deviceReply)
        handleDeviceReply(lastSysEx);

    // The link time-out does not run while the loader and the editor exchange a file.
    if (incoming.fileDump)
        stopTimer(linkTimeoutTimer);
    if (incoming.kind == core::IncomingKind::fileDumpHandshake)
        handleHandshake(core::readHandshakeReply(lastSysEx));
}

void MainComponent::handleDeviceReply(const uint8_t* b)
{
    // The byte at offset 2 names the kind of reply.
    switch (b[2])
    {
    case core::replyStatus:
    {
        const auto status = core::readStatusReply(b);
        programParams[core::paramModelId] = status.modelId;
        firmwareMajor = status.firmwareMajor;
        firmwareMinor = status.firmwareMinor;
        programParams[core::paramLoaderMode] = status.loaderMode;

        core::StatusFlags flags{versionChecked,     rotarySimLayout,       drumModeLayout,
                                bassEnhancerLayout, firmwarePromptEnabled, uploadRequested,
                                awaitingFirstStatus};
        // The rules return the messages to post and are given the editor's flags; each message is
        // posted in the order returned, so the message thread handles them in that order.
        for (const auto& post : core::applyStatusRules(status, flags, firmwareVersion))
            postInternalMessage(post.kind, post.value);
        break;
    }
    case core::replyProgramParam:
    {
        const auto reply = core::readProgramParamReply(b);
        // Positions past the dump name no parameter.
        if (reply.position >= static_cast<int>(core::dumpOrder.size()))
            break;
        // dumpOrder maps a position in the device's dump to a parameter index.
        programParams[core::dumpOrder[static_cast<size_t>(reply.position)]] = reply.value;
        // While the first status is still awaited, single replies skip the refresh; the data
        // request that clears the flag brings replies that do refresh.
        if (!awaitingFirstStatus)
            postInternalMessage(InternalMessage::refreshMessage, 0);
        break;
    }
    case core::replyProgramDump:
    {
        const auto reply = core::readProgramDumpReply(b);
        // The slot being replaced is kept before the new one is stored.
        previousPresetSlot = currentPresetSlot.load();
        currentPresetSlot = reply.slot;
        for (size_t i = 0; i < reply.dump.size(); ++i)
            dumpBytes[i] = reply.dump[i];
        applyDumpOrder();
        // Both messages are posted after the dump bytes are applied, so the refresh and the lock
        // check see the new slot and values.
        postInternalMessage(InternalMessage::refreshMessage, 0);
        postInternalMessage(InternalMessage::checkPresetLockMessage, 0);
        break;
    }
    case core::replyPresetName:
        // The name is posted rather than assigned, so it replaces presetName on the message thread
        // in arrival order.
        postPresetName(core::readPresetNameReply(b));
        if (!awaitingFirstStatus)
            postInternalMessage(InternalMessage::refreshMessage, 0);
        break;
    case core::replySystemDump:
    {
        const auto system = core::readSystemDumpReply(b);
        for (size_t i = 0; i < system.size(); ++i)
            systemParams[i] = system[i];
        if (!awaitingFirstStatus)
            postInternalMessage(InternalMessage::refreshMessage, 0);
        break;
    }
    case core::replyWordParam:
        postInternalMessage(InternalMessage::refreshMessage, 0);
        break;
    default:
        break;
    }
}

void MainComponent::handleHandshake(const core::HandshakeReply& reply)
{
    // The ack timer reads lastHandshake and handshakeCounter when it takes silence as an
    // acknowledgement.
    lastHandshake = static_cast<uint8_t>(reply.handshake);
    handshakeData = reply.data;
    handshakeCounter.count(reply.handshake);

    if (reply.handshake == core::handshakeCancel)
    {
        // A cancel stops chunk sending; its data byte becomes the status code shown in the
        // upload-error alert.
        stopTimer(uploadTimer);
        postUploadError(reply.data);
    }
    else if (reply.handshake == core::handshakeAck)
    {
        const auto* image = firmwareSelection.firmwareImage.get();
        const auto* chunk = chunkPointer.load();
        const int total = firmwareSelection.firmwareSize;
        // Only an upload in progress has a place in the file to report.
        if (image != nullptr && chunk != nullptr && total > 0)
            uploadProgress =
                static_cast<double>(static_cast<float>(chunk - image) / static_cast<float>(total));
        // Each ACK restarts the 5 ms ack timer.
        startTimer(ackTimer, 5);
    }
}
