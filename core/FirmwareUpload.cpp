#include "core/FirmwareUpload.h"

#include "core/FileDump.h"

#include <algorithm>

namespace core
{
namespace
{
UploadStep stay(const UploadPosition& now, UploadAction action = UploadAction::none)
{
    return {now, action};
}

UploadStep goTo(UploadPosition next, uint8_t state, UploadAction action = UploadAction::none)
{
    next.state = state;
    return {next, action};
}

// After the acknowledged packet: the next one, or the end once every byte is acknowledged.
UploadStep afterPacketAcknowledged(UploadPosition next)
{
    next.bytesRemaining -= fileDumpPacketBytes;
    if (next.bytesRemaining <= 0)
        return goTo(next, uploadFinish);

    next.packetNumber = static_cast<uint8_t>((next.packetNumber + 1) & 0x7F);
    next.chunkOffset += next.chunkSize;
    next.chunkSize = std::min(next.bytesRemaining, fileDumpPacketBytes);
    return goTo(next, uploadSendPacket);
}
} // namespace

UploadStep uploadStep(const UploadPosition& now, uint8_t lastHandshake, int imageSize)
{
    switch (now.state)
    {
    case uploadStarting:
        return goTo(now, uploadSendHeader);

    case uploadSendHeader:
    {
        UploadPosition next;
        next.packetNumber = 0;
        next.bytesRemaining = imageSize;
        next.chunkOffset = 0;
        next.chunkSize = std::min(imageSize, fileDumpPacketBytes);
        return goTo(next, uploadAwaitHeaderReply, UploadAction::sendHeader);
    }

    case uploadAwaitHeaderReply:
        switch (lastHandshake)
        {
        case handshakeCancel:
            return stay(now, UploadAction::stopCancelled);
        case handshakeNak:
            return goTo(now, uploadSendHeader);
        case handshakeAck:
            // An empty image has no packet to send.
            return goTo(now, now.bytesRemaining > 0 ? uploadSendPacket : uploadFinish);
        default:
            return stay(now);
        }

    case uploadSendPacket:
        return goTo(now, uploadAwaitPacketReply, UploadAction::sendPacket);

    case uploadAwaitPacketReply:
        switch (lastHandshake)
        {
        case handshakeCancel:
            return stay(now, UploadAction::stopCancelled);
        case handshakeNak:
            return goTo(now, uploadSendPacket);
        case handshakeAck:
            return afterPacketAcknowledged(now);
        default:
            return stay(now);
        }

    case uploadFinish:
        return stay(now, UploadAction::finish);

    default:
        return stay(now);
    }
}

UploadStep uploadStepsOfOneTick(const UploadPosition& now, uint8_t lastHandshake, int imageSize)
{
    auto step = uploadStep(now, lastHandshake, imageSize);
    // The states moved on to act without reading an answer, so the chain ends at once in a send
    // or the finish.
    while (step.action == UploadAction::none &&
           (step.next.state == uploadSendHeader || step.next.state == uploadSendPacket ||
            step.next.state == uploadFinish))
        step = uploadStep(step.next, lastHandshake, imageSize);
    return step;
}

void takeSilenceAsAcknowledged(std::atomic<uint8_t>& lastHandshake, const HandshakeCounter& answers)
{
    if (answers.answeredSinceLastAck())
        return;
    // An answer that arrives meanwhile replaces the pending mark, and then this leaves it be.
    uint8_t expected = handshakePending;
    lastHandshake.compare_exchange_strong(expected, static_cast<uint8_t>(handshakeAck));
}

} // namespace core
