// The firmware upload's state machine, driven tick by tick as the editor's upload timer drives it,
// for any image size and any sequence of loader answers (WAIT, CANCEL, NAK, ACK, silence that the
// acknowledge timer takes as an ACK, or nothing yet). Whatever the loader says: the header goes
// out first and again only after a NAK to it; a packet never reaches past the image and its number
// is its place in the image modulo 128; a packet is sent again only after a NAK; the upload ends
// only when every byte of the image is acknowledged or on the loader's CANCEL; and once the
// loader acknowledges everything from some point on, the upload ends within one tick per packet.
//
// Input: three bytes of image size (up to 512,000), then the loader's answers: the low bits of
// each byte choose the answer, and the top bit says that another answer comes before the next
// tick (only the last one before a tick counts).
#include "core/FileDump.h"
#include "core/FirmwareFile.h"
#include "core/FirmwareUpload.h"
#include "fuzz/FuzzTarget.h"

#include <atomic>

namespace
{
enum class Answer
{
    wait,
    cancel,
    nak,
    ack,
    silence, // no answer within 5 ms of the last ACK: the acknowledge timer fires
    nothing  // no answer yet
};
// The first four are the loader's handshakes, in their order.
static_assert(static_cast<int>(Answer::ack) == core::handshakeAck &&
              static_cast<int>(Answer::cancel) == core::handshakeCancel);

// The editor's side: what it has sent and what the loader has acknowledged so far.
struct Driver
{
    explicit Driver(int size) : imageSize(size) {}

    void answer(Answer a)
    {
        if (a == Answer::silence)
        {
            // The acknowledge timer runs once, 5 ms after each ACK.
            if (ackTimerRunning)
                core::takeSilenceAsAcknowledged(lastHandshake, answers);
            ackTimerRunning = false;
        }
        else if (a != Answer::nothing)
        {
            receive(static_cast<core::Handshake>(a));
        }
    }

    // One tick of the upload timer; false once the upload has ended.
    bool tick()
    {
        const uint8_t answered = lastHandshake;
        const auto step = core::uploadStepsOfOneTick(now, answered, imageSize);
        const auto& next = step.next;
        fuzzCheck(now.state != core::uploadFinish || next.state == core::uploadFinish,
                  "the upload left its end");

        // What the answer did to the message waiting for it.
        if (answered == core::handshakeAck && waitingFor != Sent::nothing)
        {
            if (waitingFor == Sent::packet)
                acknowledgedUpTo = now.chunkOffset + now.chunkSize;
            headerAcknowledged = true;
            waitingFor = Sent::nothing;
        }

        switch (step.action)
        {
        case core::UploadAction::sendHeader:
            fuzzCheck(!headerAcknowledged &&
                          (waitingFor == Sent::nothing || answered == core::handshakeNak),
                      "a header sent again without a NAK to it");
            fuzzCheck(next.bytesRemaining == imageSize, "a header for another size");
            waitingFor = Sent::header;
            break;
        case core::UploadAction::sendPacket:
            checkPacket(next, answered);
            waitingFor = Sent::packet;
            break;
        case core::UploadAction::finish:
            fuzzCheck(headerAcknowledged && acknowledgedUpTo == imageSize,
                      "the upload ended before the whole image was acknowledged");
            return false;
        case core::UploadAction::stopCancelled:
            fuzzCheck(answered == core::handshakeCancel, "the upload stopped without a CANCEL");
            return false;
        case core::UploadAction::none:
            fuzzCheck(waitingFor != Sent::nothing || now.state == core::uploadStarting,
                      "the upload waits with nothing sent");
            break;
        }
        if (step.action == core::UploadAction::sendHeader ||
            step.action == core::UploadAction::sendPacket)
            lastHandshake = core::handshakePending; // as the editor does before sending
        now = next;
        return true;
    }

    void checkPacket(const core::UploadPosition& next, uint8_t answered)
    {
        fuzzCheck(headerAcknowledged, "a packet before the header was acknowledged");
        fuzzCheck(next.chunkSize >= 1 && next.chunkSize <= core::fileDumpPacketBytes &&
                      next.chunkOffset >= 0 && next.chunkOffset + next.chunkSize <= imageSize,
                  "a packet that reaches past the image");
        fuzzCheck(next.chunkOffset % core::fileDumpPacketBytes == 0 &&
                      next.packetNumber == (next.chunkOffset / core::fileDumpPacketBytes) % 128,
                  "a packet number that is not its place in the image modulo 128");
        fuzzCheck(next.bytesRemaining == imageSize - next.chunkOffset,
                  "bytes remaining that are not the rest of the image");
        fuzzCheck(next.chunkOffset == acknowledgedUpTo,
                  "a packet that skips or repeats acknowledged bytes");
        const bool resent = waitingFor == Sent::packet;
        fuzzCheck(!resent || answered == core::handshakeNak, "a packet sent again without a NAK");
        fuzzCheck(next.chunkSize ==
                      std::min(core::fileDumpPacketBytes, imageSize - acknowledgedUpTo),
                  "a packet shorter than what is left to send");
    }

    void receive(core::Handshake h)
    {
        answers.count(h);
        lastHandshake = static_cast<uint8_t>(h);
        if (h == core::handshakeAck)
            ackTimerRunning = true;
    }

    enum class Sent
    {
        nothing,
        header,
        packet
    };

    const int imageSize;
    core::UploadPosition now;
    std::atomic<uint8_t> lastHandshake{core::handshakeWait};
    core::HandshakeCounter answers;
    bool ackTimerRunning = false;
    Sent waitingFor = Sent::nothing;
    bool headerAcknowledged = false;
    int acknowledgedUpTo = 0;
};

std::vector<FuzzInput> seeds()
{
    const auto upload = [](int size, std::initializer_list<Answer> answers)
    {
        FuzzInput input{static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 8),
                        static_cast<uint8_t>(size)};
        for (auto a : answers)
            input.push_back(static_cast<uint8_t>(a));
        return input;
    };
    using A = Answer;
    return {
        upload(0, {A::nothing, A::ack}),
        upload(1, {A::nothing, A::ack, A::ack}),
        upload(84, {A::nothing, A::nak, A::ack, A::wait, A::ack}),
        upload(85, {A::nothing, A::ack, A::silence, A::ack, A::ack}),
        upload(200, {A::nothing, A::ack, A::nak, A::ack, A::cancel}),
        upload(129 * 84, {A::nothing, A::ack, A::silence, A::silence, A::wait, A::ack}),
        upload(core::firmwareImageCapacity, {A::nothing, A::cancel}),
    };
}
} // namespace

static const FuzzTarget target{seeds};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const int imageSize =
        ((data[0] << 16) | (data[1] << 8) | data[2]) % (core::firmwareImageCapacity + 1);
    Driver driver(imageSize);

    if (!driver.tick())
        return 0;
    for (size_t i = 3; i < size; ++i)
    {
        driver.answer(static_cast<Answer>((data[i] & 0x7F) % 6));
        if ((data[i] & 0x80) == 0 && !driver.tick())
            return 0;
    }

    // From here on the loader acknowledges everything at once.
    const int packets = (imageSize + core::fileDumpPacketBytes - 1) / core::fileDumpPacketBytes;
    for (int ticks = 0; ticks < packets + 2; ++ticks)
    {
        driver.answer(Answer::ack);
        if (!driver.tick())
            return 0;
    }
    fuzzFinding("an upload that the loader acknowledges throughout does not end");
}
