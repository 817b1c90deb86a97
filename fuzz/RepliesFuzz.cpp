// The pure readers of what the device says: the input is one message as the editor keeps it,
// the bytes after F0, in a buffer exactly as long as the message, so that a reader that reads
// past what its layout size allowed is caught. Each reader's result must keep the rules of the
// reply, and the preset name must survive the trip through the editor's own name message.
#include "DeviceProtocol.h"
#include "DeviceReplies.h"
#include "FuzzTarget.h"
#include "InternalMessage.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace
{
int count(const std::vector<PostedMessage>& posts, int kind)
{
    return static_cast<int>(std::count_if(posts.begin(), posts.end(),
                                          [&](const PostedMessage& p) { return p.kind == kind; }));
}

// The status rules, with the editor's flags taken from a byte the reply does not use.
void checkStatus(const uint8_t* b, uint8_t flagBits)
{
    const auto status = readStatusReply(b);
    fuzzCheck(status.lowestEditorVersion == b[3] && status.modelId == b[5] &&
                  status.firmwareMajor == b[6] && status.firmwareMinor == b[7] &&
                  status.loaderMode == b[8],
              "the status reply's fields are not its bytes");

    std::atomic<bool> versionChecked{(flagBits & 1) != 0}, rotarySim{(flagBits & 2) != 0},
        drumMode{(flagBits & 4) != 0}, bassEnhancer{(flagBits & 8) != 0},
        firmwarePrompt{(flagBits & 16) != 0}, uploadRequested{(flagBits & 32) != 0},
        awaitingFirst{(flagBits & 64) != 0};
    const bool wasChecked = versionChecked;
    StatusFlags flags{versionChecked, rotarySim,       drumMode,     bassEnhancer,
                      firmwarePrompt, uploadRequested, awaitingFirst};
    std::atomic<int> firmwareVersion{0};
    const auto posts = applyStatusRules(status, flags, firmwareVersion);

    fuzzCheck(count(posts, InternalMessage::versionErrorMessage) <= (wasChecked ? 0 : 1),
              "a version error outside the first status, or two");
    fuzzCheck(versionChecked, "the version stays unchecked after a status");
    const bool uploadStarts = count(posts, InternalMessage::startUploadMessage) == 1;
    fuzzCheck(!uploadStarts || (status.loaderMode != 0 && uploadRequested),
              "an upload starts without the loader or the request");
    fuzzCheck(!uploadStarts || (count(posts, InternalMessage::requestDataMessage) == 0 &&
                                count(posts, InternalMessage::firmwareMissingMessage) == 0),
              "a starting upload also asks for data or for a firmware file");
    fuzzCheck(count(posts, InternalMessage::requestDataMessage) <= 1, "two data requests");
    const int layouts = count(posts, InternalMessage::model0LayoutMessage) +
                        count(posts, InternalMessage::model1LayoutMessage) +
                        count(posts, InternalMessage::model2LayoutMessage);
    fuzzCheck(layouts <= (status.modelId <= 2 ? 1 : 0), "a layout for no model, or two");
}

void checkPresetName(const juce::String& name)
{
    fuzzCheck(name.length() <= maxPresetNameLength, "a preset name longer than 35 characters");
    for (int i = 0; i < name.length(); ++i)
        fuzzCheck(name[i] > 0 && name[i] <= 0xFF, "a preset name character outside 1 to 255");
}

// The editor's own name message, read back as the device's name reply, gives the name back.
void checkNameRoundTrip(const uint8_t* data, size_t size)
{
    juce::String name;
    for (size_t i = 0; i < std::min<size_t>(size, 40); ++i)
        name += juce::String::charToString(static_cast<juce::juce_wchar>(data[i]));
    // The editor names one of the device's six slots.
    const auto message = makePresetNameMessage(static_cast<uint8_t>(data[0] % 6), name);
    fuzzCheck(message.front() == 0xF0 && message.back() == 0xF7, "a name message without F0/F7");
    fuzzCheck(
        std::all_of(message.begin() + 1, message.end() - 1, [](uint8_t b) { return b < 0x80; }),
        "a name message with a status byte inside");

    juce::String expected;
    for (int i = 0; i < std::min(name.length(), maxPresetNameLength) && (name[i] & 0xFF) != 0; ++i)
        expected += juce::String::charToString(name[i] & 0xFF);
    fuzzCheck(readPresetNameReply(message.data() + 1) == expected,
              "the name read back is not the name sent");
}
} // namespace

static std::vector<FuzzInput> seeds()
{
    const auto body = [](std::initializer_list<uint8_t> bytes) { return FuzzInput(bytes); };
    FuzzInput dump = {manufacturerId, familyByte, replyProgramDump, 0x00, 0x02};
    dump.resize(5 + 98, 0x40);
    dump.push_back(0xF7);
    FuzzInput name = {manufacturerId, familyByte, replyPresetName, 0x00, 0x00};
    name.resize(5 + 40, 0x21);
    name.push_back(0xF7);
    FuzzInput system = {manufacturerId, familyByte, replySystemDump, 0x00, 0x00};
    system.resize(5 + 26, 0x01);
    system.push_back(0xF7);
    return {
        body({manufacturerId, familyByte, replyStatus, 0x01, 0x00, 0x00, 0x01, 0x0A, 0x00, 0xF7}),
        body({manufacturerId, familyByte, replyStatus, 0x02, 0x7F, 0x02, 0x01, 0x03, 0x01, 0xF7}),
        body({manufacturerId, familyByte, replyProgramParam, 0x00, 0x08, 0x40, 0x40, 0xF7}),
        body({manufacturerId, familyByte, replyWordParam, 0x01, 0x02, 0x03, 0x04, 0xF7}),
        dump,
        name,
        system,
        body({fileDumpId, 0x00, fileDumpAck, 0x05, 0xF7}),
        body({fileDumpId, 0x00, fileDumpCancel, 0x0C, 0xF7}),
        body({fileDumpId, 0x00, fileDumpEndOfFile, 0xF7}),
    };
}

static const FuzzTarget target{seeds};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > static_cast<size_t>(sysExBufferSize))
        return 0; // the editor ignores what does not fit its buffer

    const auto exact = std::make_unique<uint8_t[]>(size);
    std::copy(data, data + size, exact.get());
    const uint8_t* b = exact.get();
    const int available = static_cast<int>(b[size - 1] == 0xF7 ? size - 1 : size);

    if (available >= 3)
    {
        const int layout = replyLayoutSize(b[2]);
        if (layout > 0 && available >= layout)
        {
            switch (b[2])
            {
            case replyStatus:
                checkStatus(b, b[4]);
                break;
            case replyProgramParam:
            {
                const auto reply = readProgramParamReply(b);
                fuzzCheck(reply.position >= 0 && reply.position <= 0xFF,
                          "a parameter position outside one byte");
                break;
            }
            case replyPresetName:
                checkPresetName(readPresetNameReply(b));
                break;
            default:
                break;
            }
        }

        // A handshake the layout admits has its data byte, which the editor reads.
        const int handshake = fileDumpLayoutSize(b[2]);
        if (b[0] == fileDumpId && handshake > 0 && available >= handshake &&
            b[2] != fileDumpEndOfFile)
        {
            const volatile uint8_t handshakeData = b[3];
            (void)handshakeData;
        }
    }

    // 7-bit groups carry any bytes there and back, with no status byte on the way.
    const int run = static_cast<int>(std::min<size_t>(size, 7));
    uint8_t packed[8] = {}, unpacked[7] = {};
    pack7BitGroup(packed, b, run);
    unpack7BitGroup(unpacked, packed, run);
    fuzzCheck(std::all_of(packed, packed + run + 1, [](uint8_t x) { return x < 0x80; }),
              "a 7-bit group with a status byte");
    fuzzCheck(std::equal(unpacked, unpacked + run, b), "a 7-bit group that changes its bytes");

    checkNameRoundTrip(b, size);
    return 0;
}
