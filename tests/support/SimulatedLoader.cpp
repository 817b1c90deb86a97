/*
 * Plays the firmware loader's side of a MIDI File Dump. receive sorts each message into header,
 * data packet, end of file or cancel, checks its layout, and records it in history. A header opens
 * a transfer. Packets must then arrive in order, numbered modulo 128, and their decoded 7-bit
 * groups are appended until the announced length is reached; end then stores the whole file.
 * Headers and packets take queued script answers first, then the default. After a NAK, WAIT or
 * CANCEL, packets the editor already sent ahead pass as crossings and are discarded.
 */
#include "tests/support/SimulatedLoader.h"

#include "core/DeviceProtocol.h"
#include "core/DeviceReplies.h"
#include "tests/support/DeviceFrames.h"

#include <algorithm>
#include <cstring>

namespace
{
// The loader's own reading of the File Dump layout, written apart from the editor's builders so
// that a fault in them shows here.
constexpr uint8_t subIdFileDump = 0x07;
constexpr uint8_t typeHeader = 0x01;
constexpr uint8_t typePacket = 0x02;
constexpr uint8_t subIdEndOfFile = 0x7B;
constexpr uint8_t subIdCancel = 0x7D;
constexpr int headerSize = 15;
constexpr int fullPacketBytes = 84;
constexpr int capacity = 512000;

// Decodes the 7-bit groups of a packet's data field; empty with a reason when they are not well
// formed.
std::string decodeGroups(const uint8_t* encoded, int size, Bytes& out)
{
    int at = 0;
    while (at < size)
    {
        // Every group is a header byte plus up to seven data bytes, and only the last may be
        // shorter. E.g. 84 plain bytes arrive as twelve groups of eight, 96 encoded bytes.
        const int groupSize = std::min(8, size - at);
        const int run = groupSize - 1;
        // A lone header byte at the end carries no data and is refused.
        if (run < 1)
            return "a 7-bit group without data";
        const uint8_t header = encoded[at];
        // Bits 6 down to 7 - run carry the run's top bits; no other bit may be set.
        const uint8_t unused = static_cast<uint8_t>(0xFF >> (run + 1));
        if ((header & 0x80) != 0 || (header & unused) != 0)
            return "a 7-bit group header with bits beyond its run";
        for (int k = 0; k < groupSize; ++k)
            if ((encoded[at + k] & 0x80) != 0)
                return "a data byte above 7 bits";
        uint8_t plain[7] = {};
        core::unpack7BitGroup(plain, encoded + at, run);
        out.insert(out.end(), plain, plain + run);
        at += groupSize;
    }
    return {};
}
} // namespace

void SimulatedLoader::setAnswer(Answer answer, uint8_t status)
{
    defaultAnswer = answer;
    cancelStatus = status;
}

void SimulatedLoader::scriptAnswers(const std::vector<Answer>& answers)
{
    script.assign(answers.begin(), answers.end());
}

SimulatedLoader::Answer SimulatedLoader::nextAnswer()
{
    // Scripted answers are used first, one per header or packet, in the order given.
    if (script.empty())
        return defaultAnswer;
    const auto answer = script.front();
    script.pop_front();
    return answer;
}

Bytes SimulatedLoader::answerFor(Answer answer, uint8_t packetNumber) const
{
    switch (answer)
    {
    case Answer::ack:
        return frames::handshake(core::fileDumpAck, packetNumber);
    case Answer::nak:
        return frames::handshake(core::fileDumpNak, packetNumber);
    case Answer::wait:
        return frames::handshake(core::fileDumpWait, packetNumber);
    case Answer::cancel:
        // A CANCEL carries the set status code where the other answers carry the packet number.
        return frames::handshake(core::fileDumpCancel, cancelStatus);
    case Answer::none:
        break;
    }
    return {};
}

void SimulatedLoader::expectCrossingsAfter(Answer answer, uint8_t answeredPacket)
{
    // As many packets as ACKs given so far in this transfer may still arrive. They must follow the
    // answered packet, so a NAK on packet 127 expects crossings from 0.
    crossingsAllowed = acksGiven;
    nextCrossing = static_cast<uint8_t>((answeredPacket + 1) & 0x7F);
    // The label goes into history, e.g. "packet 6 crossed the wait".
    crossedAnswer = answer == Answer::cancel ? "cancel" : answer == Answer::wait ? "wait" : "nak";
}

SimulatedLoader::Outcome SimulatedLoader::receive(const uint8_t* raw, int size)
{
    // Header and packet differ in byte 4. End and cancel are exactly six bytes and differ in byte
    // 3 alone.
    if (size >= 5 && raw[3] == subIdFileDump && raw[4] == typeHeader)
        return receiveHeader(raw, size);
    if (size >= 5 && raw[3] == subIdFileDump && raw[4] == typePacket)
        return receivePacket(raw, size);
    if (size == 6 && raw[3] == subIdEndOfFile)
        return receiveEnd();
    if (size == 6 && raw[3] == subIdCancel)
    {
        // A cancel from the editor closes the transfer and ends any crossing allowance. It gets no
        // reply and no complaint.
        history.push_back("cancel");
        transferOpen = false;
        crossingsAllowed = 0;
        return {};
    }
    return {std::nullopt, "an unknown File Dump message", false};
}

SimulatedLoader::Outcome SimulatedLoader::receiveHeader(const uint8_t* raw, int size)
{
    if (size != headerSize || raw[2] != 0x00 || std::memcmp(raw + 6, "APP ", 4) != 0 ||
        raw[size - 1] != 0xF7)
        return {std::nullopt, "a File Dump header of another layout", false};
    for (int i = 10; i < 14; ++i)
        if (raw[i] > 0x7F)
            return {std::nullopt, "a File Dump header length above 7 bits", false};

    // The length is four 7-bit groups, lowest first. 512000 arrives as 0, 32, 31, 0, since 31 x
    // 16384 + 32 x 128 = 512000.
    const int length = raw[10] | (raw[11] << 7) | (raw[12] << 14) | (raw[13] << 21);
    history.push_back("header " + std::to_string(length));
    // A length of zero or beyond capacity is refused with a NAK for packet 0, and the transfer
    // closes.
    if (length < 1 || length > capacity)
    {
        transferOpen = false;
        return {frames::handshake(core::fileDumpNak, 0), "a file the loader cannot hold", false};
    }

    const auto answer = nextAnswer();
    // With none, the transfer opens but no reply is sent.
    transferOpen = answer == Answer::ack || answer == Answer::none;
    // Before its header's ACK the editor has nothing to send ahead.
    acksGiven = answer == Answer::ack ? 1 : 0;
    crossingsAllowed = 0;
    announcedLength = length;
    expectedPacket = 0;
    received.clear();
    Outcome outcome;
    if (answer != Answer::none)
        outcome.reply = answerFor(answer, 0);
    return outcome;
}

SimulatedLoader::Outcome SimulatedLoader::receivePacket(const uint8_t* raw, int size)
{
    // Every packet counts toward packetsReceived and is logged before any check, refused ones
    // included.
    ++packets;
    const uint8_t number = size > 5 ? raw[5] : 0;
    history.push_back("packet " + std::to_string(number));

    const auto refuse = [&](const std::string& why) {
        return Outcome{frames::handshake(core::fileDumpNak, number), why, false};
    };

    // A packet counts as a crossing only while allowance remains and only with the next number of
    // the expected run.
    const bool crossing = crossingsAllowed > 0 && number == nextCrossing;
    if (!transferOpen && !crossing)
        return {std::nullopt, "a packet without an accepted header", false};
    if (size < 11 || raw[2] != 0x00 || raw[size - 1] != 0xF7)
        return refuse("a packet of another layout");
    // Nine bytes surround the encoded data: seven before it (F0 to the count byte) and the
    // checksum and F7 after. The count byte holds encoded size minus one, so a full 96-byte packet
    // is 105 long with count 95.
    const int encodedSize = size - 9;
    if (raw[6] != encodedSize - 1)
        return refuse("a count byte that does not match the packet");
    uint8_t sum = 0;
    // The checksum is the XOR of every byte from raw[1] up to the byte before the checksum itself.
    for (int i = 1; i < size - 2; ++i)
        sum = static_cast<uint8_t>(sum ^ raw[i]);
    if (raw[size - 2] != sum)
        return refuse("a wrong checksum");
    // A crossing still had to pass the layout and checksum checks. Its data is dropped without
    // reply, and the next crossing number advances.
    if (crossing)
    {
        history.back() += " crossed the " + crossedAnswer;
        --crossingsAllowed;
        nextCrossing = static_cast<uint8_t>((nextCrossing + 1) & 0x7F);
        return {};
    }
    if (number != expectedPacket)
        return refuse("packet " + std::to_string(number) + " where " +
                      std::to_string(expectedPacket) + " was due");

    Bytes data;
    const auto groups = decodeGroups(raw + 7, encodedSize, data);
    if (!groups.empty())
        return refuse(groups);
    const int total = static_cast<int>(received.size() + data.size());
    if (total > announcedLength)
        return refuse("more bytes than the header announced");
    // Only the packet that completes the file may carry fewer than 84 bytes; 200 bytes go as 84,
    // 84, 32.
    if (static_cast<int>(data.size()) != fullPacketBytes && total != announcedLength)
        return refuse("a short packet before the last");

    const auto answer = nextAnswer();
    crossingsAllowed = 0;
    // Data is kept and the expected number advances only on ACK or none. After NAK or WAIT the
    // same number is due again.
    if (answer == Answer::ack || answer == Answer::none)
    {
        received.insert(received.end(), data.begin(), data.end());
        expectedPacket = static_cast<uint8_t>((expectedPacket + 1) & 0x7F);
    }
    if (answer == Answer::ack)
        ++acksGiven;
    if (answer == Answer::cancel)
        transferOpen = false;
    if (answer == Answer::cancel || answer == Answer::wait || answer == Answer::nak)
        expectCrossingsAfter(answer, number);

    Outcome outcome;
    if (answer != Answer::none)
        outcome.reply = answerFor(answer, number);
    return outcome;
}

SimulatedLoader::Outcome SimulatedLoader::receiveEnd()
{
    history.push_back("end");
    crossingsAllowed = 0;
    // End is refused unless the transfer is open and every announced byte has arrived. Only here,
    // for a completed file, is the outcome's third field set.
    if (!transferOpen || static_cast<int>(received.size()) != announcedLength)
        return {std::nullopt, "an end of file before the whole file", false};
    transferOpen = false;
    completeFile = received;
    return {std::nullopt, {}, true};
}

std::optional<int> SimulatedLoader::releaseIn(const Bytes& file)
{
    static const std::string marker = "VersionMa:ACPU";
    // Searches only the first 2048 bytes, or the whole file if it is shorter.
    const auto scanEnd = file.begin() + std::min<std::ptrdiff_t>(2048, file.size());
    const auto found = std::search(file.begin(), scanEnd, marker.begin(), marker.end());
    if (found == scanEnd)
        return std::nullopt;
    const auto after = static_cast<std::size_t>(found - file.begin()) + marker.size();
    // Nine bytes must follow the marker: two skipped, three digits, one skipped, three digits.
    if (after + 9 > file.size())
        return std::nullopt;
    const auto digits = [&](std::size_t at)
    { return 100 * (file[at] - '0') + 10 * (file[at + 1] - '0') + (file[at + 2] - '0'); };
    // E.g. "  002.007" after the marker gives 2 x 100 + 7 = 207.
    return 100 * digits(after + 2) + digits(after + 6);
}
