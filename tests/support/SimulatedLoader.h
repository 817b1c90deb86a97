#pragma once

#include "tests/support/Bytes.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// The device's firmware loader as it takes a file by MIDI File Dump, without ports or threads
// (the simulated device wires it to its ports and guards it). It checks everything it receives
// the way a careful loader would: the header's layout, file type and length; each packet's
// number (modulo 128, the expected one), count byte, 7-bit groups, checksum and size (84 bytes
// but for the last); the end of the file after exactly the announced bytes. It answers each
// header and packet as the test scripted, keeps the bytes of every packet it accepted, and
// holds the whole file once the end arrives.
//
// The editor takes 5 ms of silence after an ACK as the next packet's ACK, so on a busy machine
// packets it sent meanwhile can cross an answer that stopped or held the transfer (CANCEL, WAIT,
// NAK). The loader lets those pass: numbered on from the answered packet, in order, and no more
// of them than the ACKs it gave since the header (each ACK lets the editor get at most one packet
// further ahead of the answers it has read). It logs them as crossing, neither keeps nor answers
// them, and complains about any other packet as before.
class SimulatedLoader final
{
public:
    enum class Answer
    {
        ack,
        nak,
        wait,
        cancel,
        // Silence: the packet is kept, but nothing answers it.
        none
    };

    // How every header and packet is answered, and the status code sent with a CANCEL.
    void setAnswer(Answer answer, uint8_t cancelStatus = 0);
    // Answers for the next headers and packets, one each, before the default applies again.
    void scriptAnswers(const std::vector<Answer>& answers);

    struct Outcome
    {
        // The handshake to send back, if any.
        std::optional<Bytes> reply;
        // Why the message could not be taken; empty when it could.
        std::string complaint;
        // The end of a whole file: the device restarts into the new firmware.
        bool fileComplete = false;
    };

    // One File Dump message (F0 7E ... F7) from the editor.
    Outcome receive(const uint8_t* raw, int size);

    // What it took, in order: "header <length>", "packet <number>" for every packet received
    // (answered or not), "packet <number> crossed the <cancel|wait|nak>" for one that crossed
    // that answer, "end", "cancel".
    const std::vector<std::string>& log() const { return history; }
    int packetsReceived() const { return packets; }
    // The last whole file, as of its end of file.
    const Bytes& file() const { return completeFile; }

    // The release in a file's first 2048 bytes ("VersionMa:ACPU", two bytes, three digits, one
    // byte, three digits) as major x 100 + minor; nothing without one.
    static std::optional<int> releaseIn(const Bytes& file);

private:
    Outcome receiveHeader(const uint8_t* raw, int size);
    Outcome receivePacket(const uint8_t* raw, int size);
    Outcome receiveEnd();
    Answer nextAnswer();
    Bytes answerFor(Answer answer, uint8_t packetNumber) const;
    // After answering a packet with an answer that stops or holds the transfer: the packets that
    // may still cross it.
    void expectCrossingsAfter(Answer answer, uint8_t answeredPacket);

    Answer defaultAnswer = Answer::ack;
    uint8_t cancelStatus = 0;
    std::deque<Answer> script;

    bool transferOpen = false;
    int announcedLength = 0;
    uint8_t expectedPacket = 0;
    Bytes received;
    Bytes completeFile;
    int packets = 0;
    std::vector<std::string> history;

    // ACKs given since the last header, and the packets that may still cross the last answer
    // that stopped or held the transfer: the next one's number, how many more, and which answer.
    int acksGiven = 0;
    int crossingsAllowed = 0;
    uint8_t nextCrossing = 0;
    std::string crossedAnswer;
};
