#include "tests/support/SimulatedDevice.h"
#include "core/ParameterModel.h"

#include "core/DeviceProtocol.h"
#include "core/DeviceReplies.h"
#include "core/DumpOrder.h"
#include "tests/support/DeviceFrames.h"

#include <algorithm>
#include <chrono>

namespace
{

int dumpPositionOf(int parameter)
{
    for (size_t j = 0; j < core::dumpOrder.size(); ++j)
        if (core::dumpOrder[j] == parameter)
            return static_cast<int>(j);
    return -1;
}
} // namespace

SimulatedDevice::SimulatedDevice(std::shared_ptr<VirtualMidiBus> b, juce::String portName)
    : bus(std::move(b)), name(std::move(portName))
{
}

SimulatedDevice::~SimulatedDevice()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        quitting = true;
    }
    restartWake.notify_all();
    if (restartThread.joinable())
        restartThread.join();
    bus->setReceiver(name, nullptr);
}

void SimulatedDevice::plugIn()
{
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
        if (pluggedIn)
            return;
        pluggedIn = true;
        inOpens = inputOpenable;
        outOpens = outputOpenable;
    }
    bus->addInput(name);
    bus->addOutput(name);
    bus->setInputOpenable(name, inOpens);
    bus->setOutputOpenable(name, outOpens);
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
    bus->setReceiver(name, nullptr);
    bus->removeInput(name);
    bus->removeOutput(name);
}

void SimulatedDevice::setModel(uint8_t modelId)
{
    const std::lock_guard<std::mutex> lock(mutex);
    model = modelId;
}

void SimulatedDevice::setFirmware(uint8_t major, uint8_t minor)
{
    const std::lock_guard<std::mutex> lock(mutex);
    firmwareMajor = major;
    firmwareMinor = minor;
}

void SimulatedDevice::setLowestEditorVersion(uint8_t version)
{
    const std::lock_guard<std::mutex> lock(mutex);
    lowestEditorVersion = version;
}

void SimulatedDevice::setLoaderMode(bool inLoader)
{
    const std::lock_guard<std::mutex> lock(mutex);
    loader = inLoader;
}

bool SimulatedDevice::isInLoader() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return loader;
}

void SimulatedDevice::setProgramByte(int position, uint8_t value)
{
    const std::lock_guard<std::mutex> lock(mutex);
    currentProgram.at(static_cast<size_t>(position)) = value;
}

void SimulatedDevice::setProgramParam(int param, uint8_t value)
{
    setProgramByte(dumpPositionOf(param), value);
}

void SimulatedDevice::setPresetName(const juce::String& presetName)
{
    const std::lock_guard<std::mutex> lock(mutex);
    currentName = presetName;
}

void SimulatedDevice::setSystemByte(int index, uint8_t value)
{
    const std::lock_guard<std::mutex> lock(mutex);
    systemBytes.at(static_cast<size_t>(index)) = value;
}

void SimulatedDevice::setCurrentSlot(uint8_t newSlot)
{
    const std::lock_guard<std::mutex> lock(mutex);
    slot = newSlot;
}

std::array<uint8_t, core::dumpLength> SimulatedDevice::program() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return currentProgram;
}

std::array<uint8_t, core::systemParamCount> SimulatedDevice::system() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return systemBytes;
}

uint8_t SimulatedDevice::currentSlot() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return slot;
}

std::array<uint8_t, core::dumpLength> SimulatedDevice::slotProgram(int index) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return slotPrograms.at(static_cast<size_t>(index));
}

juce::String SimulatedDevice::slotName(int index) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return slotNames.at(static_cast<size_t>(index));
}

Bytes SimulatedDevice::statusReply() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return frames::statusReply(lowestEditorVersion, model, firmwareMajor, firmwareMinor, loader);
}

Bytes SimulatedDevice::programDumpReply() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return frames::programDumpReply(slot, currentProgram);
}

Bytes SimulatedDevice::presetNameReply() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return frames::presetNameReply(currentName);
}

Bytes SimulatedDevice::systemDumpReply() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return frames::systemDumpReply(systemBytes);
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
    loaderSide.setAnswer(answer, status);
}

void SimulatedDevice::scriptFileDumpAnswers(const std::vector<FileDumpAnswer>& answers)
{
    const std::lock_guard<std::mutex> lock(mutex);
    loaderSide.scriptAnswers(answers);
}

int SimulatedDevice::fileDumpPacketsReceived() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return loaderSide.packetsReceived();
}

std::vector<std::string> SimulatedDevice::fileDumpLog() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return loaderSide.log();
}

Bytes SimulatedDevice::loadedFirmware() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return loaderSide.file();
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
    for (const auto& message : received())
    {
        const auto* raw = message.getRawData();
        const auto size = message.getRawDataSize();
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
    if (strict)
        complaintList.push_back(why + ": " + toHex(data, static_cast<std::size_t>(size)));
}

void SimulatedDevice::receive(const juce::MidiMessage& message)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        log.push_back(message);
        if (silent)
            return;
    }

    const auto* raw = message.getRawData();
    const auto size = message.getRawDataSize();
    if (size < 4 || raw[0] != 0xF0 || raw[size - 1] != 0xF7)
        complain("not a whole system-exclusive message", raw, size);
    else if (raw[1] == core::manufacturerId && raw[2] == core::familyByte)
        handleCommand(raw, size);
    else if (raw[1] == core::fileDumpId)
        handleFileDump(raw, size);
    else
        complain("not for this device", raw, size);
}

void SimulatedDevice::handleCommand(const uint8_t* raw, int size)
{
    const auto command = raw[3];

    if (command == core::cmdSetPresetName)
    {
        if (size != core::presetNameMessageSize)
        {
            complain("a preset-name message of another size", raw, size);
            return;
        }
        // The name field lies where the name reply has it.
        const auto presetName = core::readPresetNameReply(raw + 1);
        const std::lock_guard<std::mutex> lock(mutex);
        pendingName = presetName;
        return;
    }

    if (size != core::deviceCommandSize)
    {
        complain("a command of another size", raw, size);
        return;
    }

    const int index = (raw[4] << 7) | raw[5];
    const int value = (raw[6] << 7) | raw[7];
    bool inLoader = false;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        inLoader = loader;
    }

    switch (command)
    {
    case core::cmdStatusRequest:
        reply(statusReply());
        break;
    case core::cmdRequestData:
        // The loader knows nothing of programs.
        if (!inLoader)
        {
            reply(programDumpReply());
            reply(presetNameReply());
            reply(systemDumpReply());
        }
        break;
    case core::cmdSetProgramParam:
    {
        const auto position = dumpPositionOf(index);
        if (position < 0 || index >= core::editableParamCount || value > 0x7F)
        {
            complain("no such program parameter or value", raw, size);
            break;
        }
        const std::lock_guard<std::mutex> lock(mutex);
        currentProgram[static_cast<size_t>(position)] = static_cast<uint8_t>(value);
        break;
    }
    case core::cmdSetSystemParam:
    {
        if (index >= core::systemParamCount || value > 0x7F)
        {
            complain("no such system parameter or value", raw, size);
            break;
        }
        const std::lock_guard<std::mutex> lock(mutex);
        systemBytes[static_cast<size_t>(index)] = static_cast<uint8_t>(value);
        break;
    }
    case core::cmdStorePreset:
    {
        if (value >= slotCount)
        {
            complain("no such preset slot", raw, size);
            break;
        }
        const std::lock_guard<std::mutex> lock(mutex);
        slotPrograms[static_cast<size_t>(value)] = currentProgram;
        slotNames[static_cast<size_t>(value)] = pendingName;
        currentName = pendingName;
        slot = static_cast<uint8_t>(value);
        break;
    }
    case core::cmdPrepareUpload:
        restart(true);
        break;
    default:
        complain("an unknown command", raw, size);
        break;
    }
}

void SimulatedDevice::handleFileDump(const uint8_t* raw, int size)
{
    SimulatedLoader::Outcome outcome;
    bool inLoader = false;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        inLoader = loader;
        if (inLoader)
            outcome = loaderSide.receive(raw, size);
        if (outcome.fileComplete)
        {
            // The new firmware reports its own release, when the file names one.
            if (const auto release = SimulatedLoader::releaseIn(loaderSide.file()))
            {
                firmwareMajor = static_cast<uint8_t>(*release / 100);
                firmwareMinor = static_cast<uint8_t>(*release % 100);
            }
        }
    }

    if (!inLoader)
        complain("a File Dump message outside the loader", raw, size);
    if (!outcome.complaint.empty())
        complain(outcome.complaint, raw, size);
    if (outcome.reply)
        reply(*outcome.reply);
    if (outcome.fileComplete)
        restart(false);
}

void SimulatedDevice::reply(const Bytes& frame)
{
    int kept = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        kept = replyCut;
    }
    bus->deliver(name, toMidi(frames::cut(frame, kept)));
}

void SimulatedDevice::restart(bool intoLoader)
{
    removePorts();
    if (restartThread.joinable())
        restartThread.join();

    int delay = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        loader = intoLoader;
        delay = restartTime;
    }

    restartThread = std::thread(
        [this, delay]
        {
            std::unique_lock<std::mutex> lock(mutex);
            restartWake.wait_for(lock, std::chrono::milliseconds(delay),
                                 [this] { return quitting || pluggedIn; });
            if (quitting)
                return;
            lock.unlock();
            addPorts();
        });
}
