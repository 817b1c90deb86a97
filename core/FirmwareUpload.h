#pragma once

#include "core/DeviceReplies.h"

#include <atomic>
#include <cstdint>

namespace core
{
// The firmware upload's state machine as a pure step: where the upload stands and the loader's
// last answer in, where it stands next and what to send out. Each tick of the editor's upload
// timer runs the steps of one tick; tests run a whole upload synchronously.

enum UploadState : uint8_t
{
    uploadStarting = 2,
    uploadSendHeader = 3,
    uploadAwaitHeaderReply = 4,
    uploadSendPacket = 5,
    uploadAwaitPacketReply = 6,
    uploadFinish = 7
};

// Only the editor writes this into its last handshake: a header or packet went out and nothing
// has answered it yet. The step takes it as WAIT; the acknowledge timer can tell it from a WAIT
// that the loader sent.
constexpr uint8_t handshakePending = 4;

struct UploadPosition
{
    uint8_t state = uploadStarting;
    // The current data packet: its number (0 to 127), where its bytes start in the image and how
    // many it carries (at most 84).
    uint8_t packetNumber = 0;
    int chunkOffset = 0;
    int chunkSize = 0;
    // File bytes not yet acknowledged.
    int bytesRemaining = 0;

    bool operator==(const UploadPosition& other) const
    {
        return state == other.state && packetNumber == other.packetNumber &&
               chunkOffset == other.chunkOffset && chunkSize == other.chunkSize &&
               bytesRemaining == other.bytesRemaining;
    }
};

enum class UploadAction
{
    // Nothing to send: waiting for the loader, or moving on at the next step.
    none,
    // The header, with the image's size as the file's length.
    sendHeader,
    // The data packet the next position describes.
    sendPacket,
    // The loader cancelled: the upload stops where it stands and sends nothing more of the file.
    stopCancelled,
    // The whole file is acknowledged: the end of the file and the reconnect.
    finish
};

struct UploadStep
{
    UploadPosition next;
    UploadAction action = UploadAction::none;
};

// One step for an image of imageSize bytes. Before a header or packet goes out the driver sets
// its last handshake to handshakePending, so that only an answer to that message moves the
// upload on. The state stays uploadFinish once it is reached.
UploadStep uploadStep(const UploadPosition& now, uint8_t lastHandshake, int imageSize);

// The steps of one tick of the upload timer: one step, and while a step only moves on (an
// answer taken, a header or packet due), the next, until one sends, finishes, stops or waits.
// So the next packet goes out in the tick that takes the loader's ACK.
UploadStep uploadStepsOfOneTick(const UploadPosition& now, uint8_t lastHandshake, int imageSize);

// The loader's answers, counted by the input thread as it stores each one in the last
// handshake, so that the acknowledge timer can tell whether any came after the ACK that
// started it.
class HandshakeCounter
{
public:
    void count(Handshake answer)
    {
        const auto counted = ++answers;
        if (answer == handshakeAck)
            answersAtLastAck = counted;
    }

    bool answeredSinceLastAck() const { return answers.load() != answersAtLastAck.load(); }

private:
    std::atomic<uint32_t> answers{0};
    std::atomic<uint32_t> answersAtLastAck{0};
};

// The acknowledge timer, 5 ms after the loader's last ACK: if the loader has said nothing since,
// the message sent after that ACK counts as acknowledged too. An answer the loader did send
// (WAIT, NAK or CANCEL included) is never overwritten, nor does a packet sent again after a NAK
// count as acknowledged.
void takeSilenceAsAcknowledged(std::atomic<uint8_t>& lastHandshake,
                               const HandshakeCounter& answers);
} // namespace core
