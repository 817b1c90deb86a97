// The whole incoming path: an editor connected to a device on virtual ports is fed any bytes as
// MIDI messages from the device's port, as its input thread would be, and then its message
// thread handles what that posted. After every input the editor must still be usable and
// consistent: everything it sent is a well-formed system-exclusive message, every knob stands
// within its range and shows the text of its parameter's byte, the preset name fits, and a
// knob edit still sends its command.
//
// Input: one byte of starting flags (how far the connection got, whether the version check and
// the firmware prompt are still due), then messages, each a length byte and that many bytes, handed
// over as they are. libFuzzer's leak check after single inputs is off: the framework keeps caches
// from one input to the next (texts, fonts, its update messages), which that check takes for leaks,
// and runs a full leak check after each such input. Leaks are the test suite's to find, after every
// test. Every alert window the framework shows leaves some 60 KB behind in the X server, so a long
// run of this target needs a fresh X server now and then (tools/gyrolab.sh fuzz runs in rounds).

// The framework's X declarations, for the display connection the editor's windows live on.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include "core/DeviceProtocol.h"
#include "editor/MainComponent.h"
#include "fuzz/FuzzTarget.h"
#include "tests/gui/support/ChildSearch.h"
#include "tests/gui/support/ScriptedFileDialogs.h"
#include "tests/support/DeviceFrames.h"
#include "tests/support/PendingMessages.h"
#include "tests/support/TestHelpers.h"
#include "tests/support/VirtualMidi.h"

#include <memory>

namespace
{
const juce::String devicePort = "Quorvane Tornelle 2 MIDI 1";

// The framework's message loop hands the display's events to its windows when the connection has
// bytes to read, but creating and destroying a window makes the X library read every pending event
// into its own queue, after which the connection has nothing to read. dispatchPendingMessages never
// waits, so here nothing else would ever empty that queue: it grew by thousands of events, and
// every window destroyed searched all of it, slowing each alert down more than the last. This
// hands them over as the framework's loop does when it wakes for the connection.
void handleQueuedWindowEvents()
{
    auto* x = juce::X11Symbols::getInstance();
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display != nullptr && x->xEventsQueued(display, QueuedAlready) > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(x->xConnectionNumber(display));
}

juce::JUCEApplicationBase* noApplication()
{
    return nullptr;
}

// Ends any modal alert the editor shows while a message is handled, as a user answering at
// once would; the nested loop of a modal alert runs timers.
class AlertAnswerer final : private juce::Timer
{
public:
    AlertAnswerer() { startTimer(1); }
    ~AlertAnswerer() override { stopTimer(); }

private:
    void timerCallback() override
    {
        if (auto* modal = juce::Component::getCurrentlyModalComponent())
            modal->exitModalState(0);
    }
};

struct ConnectedEditor
{
    ConnectedEditor()
    {
        bus->addInput(devicePort);
        bus->addOutput(devicePort);
        editor.connectDevice(true);
        fuzzCheck(editor.connected, "the editor did not connect to the virtual ports");
        settle();
    }

    // Stops the timers that a message started, so that nothing happens between inputs that
    // the input did not cause, and handles what is pending.
    void settle()
    {
        for (int id = 0; id <= core::detectTimer; ++id)
            editor.stopTimer(id);
        dispatchPendingMessages();
        editor.closeAlert();
        dispatchPendingMessages();
        handleQueuedWindowEvents();
        dispatchPendingMessages();
    }

    // The state right after connecting, before the device's first answer; the flags choose
    // how far the connection got.
    void reset(uint8_t flags)
    {
        if (!editor.connected)
        {
            editor.connectDevice(true);
            fuzzCheck(editor.connected, "the editor does not connect again");
            settle();
        }
        for (auto& b : editor.programParams)
            b = 0;
        editor.programParams[core::paramPresetVersion] = core::presetDataVersion;
        for (auto& b : editor.systemParams)
            b = 0;
        for (auto& b : editor.dumpBytes)
            b = 0;
        editor.currentPresetSlot = 0xFF;
        editor.previousPresetSlot = 0xFF;
        editor.presetName = {};
        editor.firmwareMajor = 0;
        editor.firmwareMinor = 0;
        editor.firmwareVersion = 0;
        editor.awaitingFirstStatus = (flags & 1) == 0;
        editor.versionChecked = (flags & 2) == 0;
        editor.uploadRequested = (flags & 4) != 0;
        // The firmware prompt and the version check open windows, a hundred times the cost of
        // anything else here: only inputs that ask for them get them.
        editor.firmwarePromptEnabled = (flags & 8) != 0;
        editor.rotarySimLayout = (flags & 16) == 0;
        editor.drumModeLayout = (flags & 16) == 0;
        editor.bassEnhancerLayout = (flags & 16) == 0;
        editor.lastHandshake = 0;
        editor.handshakeData = 0;
        editor.uploadProgress = 0.0;
        editor.refreshControls(juce::dontSendNotification);
        bus->clearSent(devicePort);
    }

    void checkSent()
    {
        for (const auto& m : bus->sentTo(devicePort))
        {
            const auto* raw = m.getRawData();
            const int size = m.getRawDataSize();
            fuzzCheck(size >= 2 && raw[0] == 0xF0 && raw[size - 1] == 0xF7,
                      "the editor sent something that is not a system-exclusive message");
            for (int i = 1; i < size - 1; ++i)
                fuzzCheck(raw[i] < 0x80, "the editor sent a status byte inside its data");
        }
        bus->clearSent(devicePort);
    }

    void checkShown()
    {
        // The refresh the next reply would bring: whatever the bytes, every knob shows them.
        editor.refreshControls(juce::dontSendNotification);
        for (int i = 0; i < core::editableParamCount; ++i)
        {
            if (editor.paramDescriptors[i].displayTable == nullptr)
                continue;
            const auto& knob = editor.knobs[i];
            fuzzCheck(knob.getValue() >= knob.getMinimum() && knob.getValue() <= knob.getMaximum(),
                      "a knob outside its range");
            auto* box = firstChildOfType<juce::Label>(knob);
            fuzzCheck(box != nullptr && box->getText().isNotEmpty() &&
                          box->getText() == editor.knobValueText(i, editor.programParams[i]),
                      "a knob that does not show its parameter's byte");
        }
        fuzzCheck(editor.presetName.length() <= core::maxPresetNameLength,
                  "a preset name too long");
    }

    // An edit reaches the model, and the device while the editor is connected to it. (What the
    // device says can end the connection: firmware too old for the editor, with its file
    // dialog cancelled, does.)
    void checkEditWorks()
    {
        auto& knob = editor.knobs[5];
        const int value = knob.getValue() == 40.0 ? 41 : 40;
        const bool linked = editor.midiOutput != nullptr;
        knob.setValue(value, juce::sendNotificationSync);
        const auto sent = bus->sentTo(devicePort);
        const auto expected = core::makeDeviceCommand(core::cmdSetProgramParam, 5, value);
        if (linked)
            fuzzCheck(!sent.empty() && sent.back().getRawDataSize() == core::deviceCommandSize &&
                          std::equal(expected.begin(), expected.end(), sent.back().getRawData()),
                      "a knob edit no longer sends its command");
        else
            fuzzCheck(sent.empty(), "an editor without its output sent something");
        fuzzCheck(editor.programParams[5] == value, "a knob edit no longer reaches the model");
        bus->clearSent(devicePort);
    }

    ScopedTemporaryHome home;
    // The bus hands each message to the editor's input when asked, on the fuzzer's thread.
    std::shared_ptr<VirtualMidiBus> bus =
        std::make_shared<VirtualMidiBus>(VirtualMidiBus::Delivery::onDemand);
    MainComponent editor{bus->createPortSystem(), std::make_unique<ScriptedFileDialogs>()};
    AlertAnswerer answerer;
};

std::unique_ptr<juce::ScopedJuceInitialiser_GUI> framework;
std::unique_ptr<ConnectedEditor> connected;

void setUp()
{
    juce::JUCEApplicationBase::createInstance = &noApplication;
    framework = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    connected = std::make_unique<ConnectedEditor>();
    // The editor goes before the framework when the fuzzer ends the process.
    std::atexit(
        []
        {
            connected.reset();
            framework.reset();
        });
}

void appendMessage(FuzzInput& input, const Bytes& message)
{
    input.push_back(static_cast<uint8_t>(message.size()));
    input.insert(input.end(), message.begin(), message.end());
}

std::vector<FuzzInput> seeds()
{
    std::array<uint8_t, core::dumpLength> program{};
    program[8] = 0x40;
    std::array<uint8_t, core::systemParamCount> system{};
    system[core::sysManualMode] = 1;

    const std::vector<Bytes> replies = {
        frames::statusReply(1, 0, 1, 10),
        frames::programDumpReply(3, program),
        frames::presetNameReply(juce::String("Leslie-ish")),
        frames::systemDumpReply(system),
        frames::paramReply(8, 0xC0),
        frames::device({0x12, 0x00, 0x01, 0x00, 0x02}),
        frames::handshake(0x7F, 0x01),
        frames::handshake(0x7D, 0x0C),
        frames::statusReply(2, 1, 1, 3, true),
        {0x90, 0x3C, 0x64},
    };

    std::vector<FuzzInput> result;
    for (uint8_t flags : {0, 1})
    {
        for (const auto& reply : replies)
        {
            FuzzInput one{flags};
            appendMessage(one, reply);
            result.push_back(one);
        }
    }
    // A connection's first exchange, in the order the device answers.
    FuzzInput session{0};
    for (size_t i = 0; i < 4; ++i)
        appendMessage(session, replies[i]);
    result.push_back(session);
    return result;
}
} // namespace

static const FuzzTarget target{seeds, setUp, {"-detect_leaks=0"}};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    auto& c = *connected;
    c.reset(data[0]);

    size_t at = 1;
    while (at < size)
    {
        const size_t length = data[at++];
        if (length == 0 || at + length > size)
            break;
        c.bus->deliver(devicePort, juce::MidiMessage(data + at, static_cast<int>(length)));
        at += length;
    }
    // The editor's input handler runs on the input thread; here the fuzzer's thread plays it,
    // between two turns of the message thread.
    c.bus->deliverQueued();
    c.settle();

    c.checkSent();
    c.checkShown();
    c.checkEditWorks();
    return 0;
}
