// The pure readers of what the device says. The input is one message as the port hands it over
// (F0 first when it is system-exclusive), in a buffer exactly as long as the message, so that a
// reader that reads past what the sorting allowed is caught. The sorting and each reader's
// result must keep the rules of the reply, and a preset name must survive the trip through the
// editor's own name message.
#include "core/DeviceProtocol.h"
#include "core/DeviceReplies.h"
#include "core/InternalMessage.h"
#include "core/StatusRules.h"
#include "fuzz/FuzzTarget.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace
{
using core::InternalMessage;

// Counts the posts of one kind; the status checks use it to bound how many of each message a
// single status reply may produce.
int count(const std::vector<core::PostedMessage>& posts, int kind)
{
    return static_cast<int>(std::count_if(
        posts.begin(), posts.end(), [&](const core::PostedMessage& p) { return p.kind == kind; }));
}

// Checks classifyIncoming against the raw bytes. Only a leading F0 makes a message
// system-exclusive. Its length is every byte after F0. It is oversized exactly when that length is
// over sysExBufferSize. For a message that is kept, the available bytes lie within its length.
void checkSorting(const core::IncomingMessage& m, const uint8_t* raw, int size)
{
    using core::IncomingKind;
    const bool sysEx = raw[0] == 0xF0;
    fuzzCheck((m.kind == IncomingKind::notSysEx) == !sysEx, "a message sorted by more than F0");
    if (!sysEx)
        return;
    // For example, F0 followed by ten bytes (size 11) must give length 10, counting the closing
    // F7.
    fuzzCheck(m.length == size - 1, "a length that is not the bytes after F0");
    fuzzCheck((m.kind == IncomingKind::oversized) == (m.length > core::sysExBufferSize),
              "a message sorted as oversized by more than its length");
    if (m.kind == IncomingKind::oversized)
        return;
    fuzzCheck(m.available >= 0 && m.available <= m.length, "more bytes available than sent");
    // raw[3] is the reply code after F0, maker and family bytes. A device reply must offer at
    // least that code's layout size, which is what lets checkReply read every field without
    // passing the end of the exact-size buffer.
    if (m.kind == IncomingKind::deviceReply)
        fuzzCheck(m.available >= core::replyLayoutSize(raw[3]), "a reply shorter than its layout");
    // For a handshake, raw[3] is the sub-ID. It must lie from fileDumpWait to fileDumpAck, and the
    // message must be flagged as a file dump.
    if (m.kind == IncomingKind::fileDumpHandshake)
        fuzzCheck(m.fileDump && raw[3] >= core::fileDumpWait && raw[3] <= core::fileDumpAck,
                  "a handshake that is not the loader's");
}

// The status rules, with the editor's flags taken from a byte the reply does not use.
void checkStatus(const uint8_t* b)
{
    // b starts after F0, so b[3] and b[5] to b[8] are raw[4] and raw[6] to raw[9]. Each status
    // field must be its byte, unchanged.
    const auto status = core::readStatusReply(b);
    fuzzCheck(status.lowestEditorVersion == b[3] && status.modelId == b[5] &&
                  status.firmwareMajor == b[6] && status.firmwareMinor == b[7] &&
                  status.loaderMode == b[8],
              "the status reply's fields are not its bytes");

    // The low seven bits of b[4] seed the seven flags, from bit 0 (versionChecked) to bit 6
    // (awaitingFirst). For example, 0x21 starts with the version checked and an upload requested.
    const uint8_t bits = b[4];
    std::atomic<bool> versionChecked{(bits & 1) != 0}, rotarySim{(bits & 2) != 0},
        drumMode{(bits & 4) != 0}, bassEnhancer{(bits & 8) != 0}, prompt{(bits & 16) != 0},
        uploadRequested{(bits & 32) != 0}, awaitingFirst{(bits & 64) != 0};
    // Read before applyStatusRules can set it, because the version-error rule depends on the
    // flag's state before this status.
    const bool wasChecked = versionChecked;
    core::StatusFlags flags{versionChecked, rotarySim,       drumMode,     bassEnhancer,
                            prompt,         uploadRequested, awaitingFirst};
    std::atomic<int> firmwareVersion{0};
    const auto posts = core::applyStatusRules(status, flags, firmwareVersion);

    // A status may post one version error only while the version was still unchecked; once
    // checked, it must post none.
    fuzzCheck(count(posts, InternalMessage::versionErrorMessage) <= (wasChecked ? 0 : 1),
              "a version error outside the first status, or two");
    // Whatever the flag was before, any status must leave the version checked.
    fuzzCheck(versionChecked, "the version stays unchecked after a status");
    // uploadRequested is read after the rules ran, so an upload start needs loader mode and a
    // request that is still standing.
    const bool uploadStarts = count(posts, InternalMessage::startUploadMessage) == 1;
    fuzzCheck(!uploadStarts || (status.loaderMode != 0 && uploadRequested),
              "an upload starts without the loader or the request");
    fuzzCheck(!uploadStarts || (count(posts, InternalMessage::requestDataMessage) == 0 &&
                                count(posts, InternalMessage::firmwareMissingMessage) == 0),
              "a starting upload also asks for data or for a firmware file");
    fuzzCheck(count(posts, InternalMessage::requestDataMessage) <= 1, "two data requests");
    // The three model layouts are summed: at most one of them may appear, and none when modelId is
    // above 2.
    const int layouts = count(posts, InternalMessage::model0LayoutMessage) +
                        count(posts, InternalMessage::model1LayoutMessage) +
                        count(posts, InternalMessage::model2LayoutMessage);
    fuzzCheck(layouts <= (status.modelId <= 2 ? 1 : 0), "a layout for no model, or two");
}

// A name read from the device has at most maxPresetNameLength characters, each with a code from 1
// to 255, because every byte becomes one character and a zero byte ends the name.
void checkPresetName(const juce::String& name)
{
    fuzzCheck(name.length() <= core::maxPresetNameLength, "a preset name over 35 characters");
    for (int i = 0; i < name.length(); ++i)
        fuzzCheck(name[i] > 0 && name[i] <= 0xFF, "a preset name character outside 1 to 255");
}

void checkReply(const uint8_t* b)
{
    // b[2] is the reply code. Codes not listed here, such as the word-parameter reply in the
    // seeds, are only sorted, not read.
    switch (b[2])
    {
    case core::replyStatus:
        checkStatus(b);
        break;
    case core::replyProgramParam:
    {
        const auto reply = core::readProgramParamReply(b);
        fuzzCheck(reply.position >= 0 && reply.position <= 0xFF,
                  "a parameter position outside one byte");
        break;
    }
    case core::replyProgramDump:
    {
        const auto reply = core::readProgramDumpReply(b);
        // The slot is b[4] and the dump is copied from b + 5 on, with no decoding.
        fuzzCheck(reply.slot == b[4] && std::equal(reply.dump.begin(), reply.dump.end(), b + 5),
                  "a program dump that is not its bytes");
        break;
    }
    case core::replyPresetName:
        checkPresetName(core::readPresetNameReply(b));
        break;
    case core::replySystemDump:
    {
        // The system dump, like the program dump, is its bytes from b + 5 on.
        const auto system = core::readSystemDumpReply(b);
        fuzzCheck(std::equal(system.begin(), system.end(), b + 5),
                  "a system dump that is not its bytes");
        break;
    }
    default:
        break;
    }
}

// The editor's own name message, read back as the device's name reply, gives the name back.
void checkNameRoundTrip(const uint8_t* data, size_t size)
{
    // The name takes up to the first 40 input bytes, each as the character with that code. This
    // lets it run past 35 characters, hold zeros and use codes above 0x7F.
    juce::String name;
    for (size_t i = 0; i < std::min<size_t>(size, 40); ++i)
        name += juce::String::charToString(static_cast<juce::juce_wchar>(data[i]));
    // The editor names one of the device's six slots.
    const auto message = core::makePresetNameMessage(static_cast<uint8_t>(data[0] % 6), name);
    // Framing: the name message must open with F0 and close with F7.
    fuzzCheck(message.front() == 0xF0 && message.back() == 0xF7, "a name message without F0/F7");
    // Every byte between the framing must be under 0x80.
    fuzzCheck(
        std::all_of(message.begin() + 1, message.end() - 1, [](uint8_t b) { return b < 0x80; }),
        "a name message with a status byte inside");

    // The expected name is what the message can carry: at most maxPresetNameLength characters,
    // each narrowed to its low byte, and ended at the first zero, where the reader stops. For
    // example, "A", a zero, then "B" comes back as "A".
    juce::String expected;
    for (int i = 0; i < std::min(name.length(), core::maxPresetNameLength) && (name[i] & 0xFF) != 0;
         ++i)
        expected += juce::String::charToString(name[i] & 0xFF);
    // Skipping F0 lets the editor's own message be read as if the device had sent its name reply.
    fuzzCheck(core::readPresetNameReply(message.data() + 1) == expected,
              "the name read back is not the name sent");
}

// The head is extended with fill up to length bytes, counting from F0, and then F7 is appended.
// For example, 6 + 40 gives 46 bytes before F7.
FuzzInput padded(std::initializer_list<uint8_t> head, size_t length, uint8_t fill)
{
    FuzzInput message(head);
    message.resize(length, fill);
    message.push_back(0xF7);
    return message;
}

// The seeds are two status replies, one frame for each reply code, three file-dump messages and a
// note-on that is not system-exclusive.
std::vector<FuzzInput> seeds()
{
    using namespace core;
    return {
        {0xF0, manufacturerId, familyByte, replyStatus, 0x01, 0x00, 0x00, 0x01, 0x0A, 0x00, 0xF7},
        {0xF0, manufacturerId, familyByte, replyStatus, 0x02, 0x7F, 0x02, 0x01, 0x03, 0x01, 0xF7},
        {0xF0, manufacturerId, familyByte, replyProgramParam, 0x00, 0x08, 0x40, 0x40, 0xF7},
        {0xF0, manufacturerId, familyByte, replyWordParam, 0x01, 0x02, 0x03, 0x04, 0xF7},
        padded({0xF0, manufacturerId, familyByte, replyProgramDump, 0x00, 0x02}, 6 + 98, 0x40),
        padded({0xF0, manufacturerId, familyByte, replyPresetName, 0x00, 0x00}, 6 + 40, 0x21),
        padded({0xF0, manufacturerId, familyByte, replySystemDump, 0x00, 0x00}, 6 + 26, 0x01),
        {0xF0, fileDumpId, 0x00, fileDumpAck, 0x05, 0xF7},
        {0xF0, fileDumpId, 0x00, fileDumpCancel, 0x0C, 0xF7},
        {0xF0, fileDumpId, 0x00, fileDumpEndOfFile, 0xF7},
        {0x90, 0x3C, 0x64},
    };
}
} // namespace

static const FuzzTarget target{seeds};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input would leave raw[0] unreadable. Inputs over 4096 bytes are skipped.
    if (size == 0 || size > 4096)
        return 0;

    // The copy is exactly size bytes long, so any read past the message leaves this allocation.
    const auto exact = std::make_unique<uint8_t[]>(size);
    std::copy(data, data + size, exact.get());
    const uint8_t* raw = exact.get();
    const int length = static_cast<int>(size);

    const auto message = core::classifyIncoming(raw, length);
    checkSorting(message, raw, length);
    // The readers take the bytes after F0.
    if (message.kind == core::IncomingKind::deviceReply)
        checkReply(raw + 1);
    if (message.kind == core::IncomingKind::fileDumpHandshake)
    {
        const auto handshake = core::readHandshakeReply(raw + 1);
        // The handshake must map into the range from handshakeWait to handshakeAck, and its data
        // must be raw[4], the byte after the sub-ID.
        fuzzCheck(handshake.handshake >= core::handshakeWait &&
                      handshake.handshake <= core::handshakeAck && handshake.data == raw[4],
                  "a handshake read as something else");
    }

    // 7-bit groups carry any bytes there and back, with no status byte on the way.
    const int run = static_cast<int>(std::min<size_t>(size, 7));
    // A group is one header byte plus up to seven data bytes. run is capped at 7, so both arrays
    // fit.
    uint8_t packed[8] = {}, unpacked[7] = {};
    core::pack7BitGroup(packed, raw, run);
    core::unpack7BitGroup(unpacked, packed, run);
    // The packed group is run + 1 bytes long: the header and one byte per input byte.
    fuzzCheck(std::all_of(packed, packed + run + 1, [](uint8_t x) { return x < 0x80; }),
              "a 7-bit group with a status byte");
    fuzzCheck(std::equal(unpacked, unpacked + run, raw), "a 7-bit group that changes its bytes");

    // Every input runs the name round trip, system-exclusive or not; size is at least 1, so
    // data[0] exists.
    checkNameRoundTrip(raw, size);
    return 0;
}
