/*
 * Wires the pure answer logic of deviceAnswers and its DeviceState to a pair of bus ports. The bus
 * calls receive, which logs each message and computes an answer under one mutex, then sends
 * replies, complaints and restarts after releasing it. A restart removes the ports, switches
 * loader mode, and starts a thread that brings the ports back after the restart time. The thread
 * comes back sooner if plugIn runs first, and quits if the destructor runs. Every setter and
 * getter locks the same mutex, so tests may call them while the bus thread is delivering.
 */
#include "tests/support/SimulatedDevice.h"

#include "core/DeviceProtocol.h"
#include "tests/support/DeviceFrames.h"

#include <algorithm>
#include <chrono>

SimulatedDevice::SimulatedDevice(std::shared_ptr<VirtualMidiBus> b, juce::String portName)
    : bus(std::move(b)), name(std::move(portName))
{
}

SimulatedDevice::~SimulatedDevice()
{
    {
        // quitting is set under the mutex so the restart thread's wait predicate cannot miss it.
        // The thread then returns without re-adding ports.
        const std::lock_guard<std::mutex> lock(mutex);
        quitting = true;
    }
    restartWake.notify_all();
    if (restartThread.joinable())
        restartThread.join();
    // Cleared last, so the bus keeps no callback into this object once it is destroyed.
    bus->setReceiver(name, nullptr);
}

void SimulatedDevice::plugIn()
{
    // A waiting restart thread sees pluggedIn in its predicate and wakes. Its own addPorts then
    // stops at the early return.
    addPorts();
    // Also ends a restart's wait: the ports are back.
    restartWake.notify_all();
}

void SimulatedDevice::unplug()
{
    removePorts();
}

void SimulatedDevice::addPorts()
{
    bool inOpens = true;
    bool outOpens = true;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // A second plugIn, or the restart thread after a plugIn, stops here, so ports are never
        // added twice.
        if (pluggedIn)
            return;
        pluggedIn = true;
        // The openable flags are copied under the lock and applied outside it. A setPortsOpenable
        // made while unplugged therefore takes effect when the ports appear.
        inOpens = inputOpenable;
        outOpens = outputOpenable;
    }
    bus->addInput(name);
    bus->addOutput(name);
    bus->setInputOpenable(name, inOpens);
    bus->setOutputOpenable(name, outOpens);
    // The receiver is set last, once both ports exist. From then on every message the editor sends
    // goes through receive.
    bus->setReceiver(name, [this](const juce::MidiMessage& m) { receive(m); });
}

void SimulatedDevice::removePorts()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!pluggedIn)
            return;
        pluggedIn = false;
    }
    // The receiver goes first, so nothing reaches receive while the ports are being removed.
    bus->setReceiver(name, nullptr);
    bus->removeInput(name);
    bus->removeOutput(name);
}

void SimulatedDevice::setModel(uint8_t modelId)
{
    const std::lock_guard<std::mutex> lock(mutex);
    state.model = modelId;
}

void SimulatedDevice::setFirmware(uint8_t major, uint8_t minor)
{
    const std::lock_guard<std::mutex> lock(mutex);
    state.firmwareMajor = major;
    state.firmwareMinor = minor;
}

void SimulatedDevice::setLowestEditorVersion(uint8_t version)
{
    const std::lock_guard<std::mutex> lock(mutex);
    state.lowestEditorVersion = version;
}

void SimulatedDevice::setLoaderMode(bool inLoader)
{
    const std::lock_guard<std::mutex> lock(mutex);
    state.inLoader = inLoader;
}

bool SimulatedDevice::isInLoader() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return state.inLoader;
}

void SimulatedDevice::setProgramByte(int position, uint8_t value)
{
    const std::lock_guard<std::mutex> lock(mutex);
    // at throws std::out_of_range for a position outside the dump instead of writing past it.
    state.program.at(static_cast<size_t>(position)) = value;
}

void SimulatedDevice::setProgramParam(int param, uint8_t value)
{
    setProgramByte(dumpPositionOf(param), value);
}

void SimulatedDevice::setPresetName(const juce::String& presetName)
{
    const std::lock_guard<std::mutex> lock(mutex);
    state.presetName = presetName;
}

void SimulatedDevice::setSystemByte(int index, uint8_t value)
{
    const std::lock_guard<std::mutex> lock(mutex);
    state.system.at(static_cast<size_t>(index)) = value;
}

void SimulatedDevice::setCurrentSlot(uint8_t newSlot)
{
    const std::lock_guard<std::mutex> lock(mutex);
    state.slot = newSlot;
}

std::array<uint8_t, core::dumpLength> SimulatedDevice::program() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return state.program;
}

std::array<uint8_t, core::systemParamCount> SimulatedDevice::system() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return state.system;
}

uint8_t SimulatedDevice::currentSlot() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return state.slot;
}

std::array<uint8_t, core::dumpLength> SimulatedDevice::slotProgram(int index) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return state.slotPrograms.at(static_cast<size_t>(index));
}

juce::String SimulatedDevice::slotName(int index) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return state.slotNames.at(static_cast<size_t>(index));
}

Bytes SimulatedDevice::statusReply() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return state.statusReply();
}

Bytes SimulatedDevice::programDumpReply() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return state.programDumpReply();
}

Bytes SimulatedDevice::presetNameReply() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return state.presetNameReply();
}

Bytes SimulatedDevice::systemDumpReply() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return state.systemDumpReply();
}

void SimulatedDevice::setSilent(bool beSilent)
{
    const std::lock_guard<std::mutex> lock(mutex);
    silent = beSilent;
}

void SimulatedDevice::setReplyCut(int keptBytes)
{
    const std::lock_guard<std::mutex> lock(mutex);
    replyCut = keptBytes;
}

void SimulatedDevice::send(const juce::MidiMessage& message)
{
    bus->deliver(name, message);
}

void SimulatedDevice::send(const Bytes& frame)
{
    send(toMidi(frame));
}

void SimulatedDevice::sendSysEx(const Bytes& bytes)
{
    // JUCE's createSysExMessage adds F0 and F7 itself, so callers pass the body only.
    send(juce::MidiMessage::createSysExMessage(bytes.data(), static_cast<int>(bytes.size())));
}

void SimulatedDevice::addSecondInput(const juce::String& secondName)
{
    bus->addInput(secondName);
}

void SimulatedDevice::setPortsOpenable(bool inputOpens, bool outputOpens)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Stored here as well as on the bus, because addPorts applies them again each time the
        // ports return after an unplug or a restart.
        inputOpenable = inputOpens;
        outputOpenable = outputOpens;
    }
    bus->setInputOpenable(name, inputOpens);
    bus->setOutputOpenable(name, outputOpens);
}

void SimulatedDevice::setRestartTime(int milliseconds)
{
    const std::lock_guard<std::mutex> lock(mutex);
    restartTime = milliseconds;
}

void SimulatedDevice::setFileDumpAnswer(FileDumpAnswer answer, uint8_t status)
{
    const std::lock_guard<std::mutex> lock(mutex);
    state.loader.setAnswer(answer, status);
}

void SimulatedDevice::scriptFileDumpAnswers(const std::vector<FileDumpAnswer>& answers)
{
    const std::lock_guard<std::mutex> lock(mutex);
    state.loader.scriptAnswers(answers);
}

int SimulatedDevice::fileDumpPacketsReceived() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return state.loader.packetsReceived();
}

std::vector<std::string> SimulatedDevice::fileDumpLog() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return state.loader.log();
}

Bytes SimulatedDevice::loadedFirmware() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return state.loader.file();
}

std::vector<juce::MidiMessage> SimulatedDevice::received() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return log;
}

void SimulatedDevice::clearReceived()
{
    const std::lock_guard<std::mutex> lock(mutex);
    log.clear();
}

std::vector<Bytes> SimulatedDevice::receivedCommands(uint8_t command) const
{
    return receivedCommands({command});
}

std::vector<Bytes> SimulatedDevice::receivedCommands(std::initializer_list<uint8_t> commands) const
{
    std::vector<Bytes> found;
    // Filters the copy that received() returns, so the mutex is not held during the search.
    for (const auto& message : received())
    {
        const auto* raw = message.getRawData();
        const auto size = message.getRawDataSize();
        // Only device-command frames count: exactly deviceCommandSize bytes, F0, the manufacturer
        // and family bytes, then a code in the list. SysEx of any other length or header is
        // skipped.
        if (size == core::deviceCommandSize && raw[0] == 0xF0 && raw[1] == core::manufacturerId &&
            raw[2] == core::familyByte &&
            std::find(commands.begin(), commands.end(), raw[3]) != commands.end())
            found.push_back(bytesOf(message));
    }
    return found;
}

void SimulatedDevice::setStrict(bool beStrict)
{
    const std::lock_guard<std::mutex> lock(mutex);
    strict = beStrict;
}

std::vector<std::string> SimulatedDevice::complaints() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return complaintList;
}

void SimulatedDevice::clearComplaints()
{
    const std::lock_guard<std::mutex> lock(mutex);
    complaintList.clear();
}

void SimulatedDevice::complain(const std::string& why, const uint8_t* data, int size)
{
    const std::lock_guard<std::mutex> lock(mutex);
    // Outside strict mode the complaint is dropped. In strict mode the whole message is kept in
    // hex after the reason.
    if (strict)
        complaintList.push_back(why + ": " + toHex(data, static_cast<std::size_t>(size)));
}

void SimulatedDevice::receive(const juce::MidiMessage& message)
{
    DeviceAnswer answer;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // The message is logged before the silent check, so a silent device still records it.
        log.push_back(message);
        if (silent)
            return;
        // deviceAnswers reads and may change state, so it runs under the lock. Its answer is acted
        // on only after the lock is released, because complain, reply and restart each lock the
        // same non-recursive mutex.
        answer = deviceAnswers(message.getRawData(), message.getRawDataSize(), state);
    }

    if (!answer.complaint.empty())
        complain(answer.complaint, message.getRawData(), message.getRawDataSize());
    for (const auto& frame : answer.replies)
        reply(frame);
    if (answer.restart != DeviceAnswer::Restart::none)
        restart(answer.restart == DeviceAnswer::Restart::intoLoader);
}

void SimulatedDevice::reply(const Bytes& frame)
{
    int kept = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        kept = replyCut;
    }
    // With replyCut 0, frames::cut leaves the frame whole. With 5 kept, the editor gets the first
    // five bytes and then F7.
    bus->deliver(name, toMidi(frames::cut(frame, kept)));
}

void SimulatedDevice::restart(bool intoLoader)
{
    removePorts();
    // An earlier restart thread is joined before the new one is assigned, since assigning over a
    // joinable std::thread calls std::terminate.
    if (restartThread.joinable())
        restartThread.join();

    int delay = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // inLoader switches while the ports are away, so the first status after they return
        // already reports the new mode.
        state.inLoader = intoLoader;
        delay = restartTime;
    }

    // The wait runs on its own thread, so receive, on the bus's thread, returns at once.
    restartThread = std::thread(
        [this, delay]
        {
            std::unique_lock<std::mutex> lock(mutex);
            // Wakes after delay milliseconds, or sooner when plugIn brings the ports back or the
            // destructor sets quitting. With the default 300, the ports are gone for about 300 ms.
            restartWake.wait_for(lock, std::chrono::milliseconds(delay),
                                 [this] { return quitting || pluggedIn; });
            if (quitting)
                return;
            // Unlocked first, because addPorts takes the mutex itself. If plugIn already ran,
            // addPorts finds pluggedIn set and does nothing.
            lock.unlock();
            addPorts();
        });
}
