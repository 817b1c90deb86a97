#include "tests/support/SimulatedDevice.h"
#include "editor/core/ParameterModel.h"

#include "editor/core/DeviceProtocol.h"
#include "editor/core/DumpOrder.h"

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

std::vector<uint8_t> replyHeader(uint8_t code)
{
    return {0xF0, core::manufacturerId, core::familyByte, code};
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

std::vector<uint8_t> SimulatedDevice::statusReply() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return {0xF0,
            core::manufacturerId,
            core::familyByte,
            0x02,
            lowestEditorVersion,
            0x00,
            model,
            firmwareMajor,
            firmwareMinor,
            static_cast<uint8_t>(loader ? 1 : 0),
            0xF7};
}

std::vector<uint8_t> SimulatedDevice::programDumpReply() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    auto bytes = replyHeader(0x09);
    bytes.push_back(0x00);
    bytes.push_back(slot);
    bytes.insert(bytes.end(), currentProgram.begin(), currentProgram.end());
    bytes.push_back(0xF7);
    return bytes;
}

std::vector<uint8_t> SimulatedDevice::presetNameReply() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    uint8_t plain[35] = {};
    for (int i = 0; i < juce::jmin(35, currentName.length()); ++i)
        plain[i] = static_cast<uint8_t>(currentName[i] & 0xFF);

    uint8_t packed[40] = {};
    core::pack7BitGroups(packed, plain, 35);

    auto bytes = replyHeader(0x0C);
    bytes.push_back(0x00);
    bytes.push_back(0x00);
    bytes.insert(bytes.end(), std::begin(packed), std::end(packed));
    bytes.push_back(0xF7);
    return bytes;
}

std::vector<uint8_t> SimulatedDevice::systemDumpReply() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    auto bytes = replyHeader(0x0F);
    bytes.push_back(0x00);
    bytes.push_back(0x00);
    bytes.insert(bytes.end(), systemBytes.begin(), systemBytes.end());
    bytes.push_back(0xF7);
    return bytes;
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

void SimulatedDevice::sendSysEx(const std::vector<uint8_t>& bytes)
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
    fileDumpAnswer = answer;
    cancelStatus = status;
}

int SimulatedDevice::fileDumpPacketsReceived() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return fileDumpPackets;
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

std::vector<std::vector<uint8_t>> SimulatedDevice::receivedCommands(uint8_t command) const
{
    std::vector<std::vector<uint8_t>> commands;
    for (const auto& message : received())
    {
        const auto* raw = message.getRawData();
        const auto size = message.getRawDataSize();
        if (size == core::deviceCommandSize && raw[0] == 0xF0 && raw[1] == core::manufacturerId &&
            raw[2] == core::familyByte && raw[3] == command)
            commands.emplace_back(raw, raw + size);
    }
    return commands;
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
        return;

    if (raw[1] == core::manufacturerId && raw[2] == core::familyByte)
        handleCommand(raw, size);
    else if (raw[1] == 0x7E)
        handleFileDump(raw, size);
}

void SimulatedDevice::handleCommand(const uint8_t* raw, int size)
{
    const auto command = raw[3];

    if (command == core::cmdSetPresetName)
    {
        if (size != core::presetNameMessageSize)
            return;
        uint8_t plain[35] = {};
        for (int group = 0; group < 5; ++group)
            core::unpack7BitGroup(plain + group * 7, raw + 6 + group * 8, 7);
        juce::String presetName;
        for (auto c : plain)
        {
            if (c == 0)
                break;
            presetName += juce::String::charToString(static_cast<juce::juce_wchar>(c));
        }
        const std::lock_guard<std::mutex> lock(mutex);
        pendingName = presetName;
        return;
    }

    if (size != core::deviceCommandSize)
        return;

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
        const std::lock_guard<std::mutex> lock(mutex);
        if (position >= 0 && index < core::editableParamCount)
            currentProgram[static_cast<size_t>(position)] = static_cast<uint8_t>(value & 0x7F);
        break;
    }
    case core::cmdSetSystemParam:
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (index < core::systemParamCount)
            systemBytes[static_cast<size_t>(index)] = static_cast<uint8_t>(value & 0x7F);
        break;
    }
    case core::cmdStorePreset:
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (value < 6)
        {
            slotPrograms[static_cast<size_t>(value)] = currentProgram;
            slotNames[static_cast<size_t>(value)] = pendingName;
            currentName = pendingName;
            slot = static_cast<uint8_t>(value);
        }
        break;
    }
    case core::cmdPrepareUpload:
        restartIntoLoader();
        break;
    default:
        break;
    }
}

void SimulatedDevice::handleFileDump(const uint8_t* raw, int size)
{
    // F0 7E device 07 type ...: a header (01) or a data packet (02); 7B is the end of file.
    if (size < 6)
        return;

    FileDumpAnswer answer;
    uint8_t status = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!loader)
            return;
        answer = fileDumpAnswer;
        status = cancelStatus;
        if (raw[3] == 0x7B)
        {
            // The new firmware runs after the end of the file.
            loader = false;
            return;
        }
        if (raw[3] != 0x07 || (raw[4] != 0x01 && raw[4] != 0x02))
            return;
        if (raw[4] == 0x02)
            ++fileDumpPackets;
    }

    const uint8_t packet = raw[4] == 0x02 ? raw[5] : 0x00;
    switch (answer)
    {
    case FileDumpAnswer::ack:
        reply({0xF0, 0x7E, 0x00, 0x7F, packet, 0xF7});
        break;
    case FileDumpAnswer::nak:
        reply({0xF0, 0x7E, 0x00, 0x7E, packet, 0xF7});
        break;
    case FileDumpAnswer::wait:
        reply({0xF0, 0x7E, 0x00, 0x7C, packet, 0xF7});
        break;
    case FileDumpAnswer::cancel:
        reply({0xF0, 0x7E, 0x00, 0x7D, status, 0xF7});
        break;
    case FileDumpAnswer::none:
        break;
    }
}

void SimulatedDevice::reply(std::vector<uint8_t> bytes)
{
    int cut = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        cut = replyCut;
    }
    if (cut > 0 && cut < static_cast<int>(bytes.size()))
    {
        bytes.resize(static_cast<size_t>(cut));
        bytes.push_back(0xF7);
    }
    bus->deliver(name, juce::MidiMessage(bytes.data(), static_cast<int>(bytes.size())));
}

void SimulatedDevice::restartIntoLoader()
{
    removePorts();
    if (restartThread.joinable())
        restartThread.join();

    int delay = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        loader = true;
        delay = restartTime;
    }

    restartThread = std::thread(
        [this, delay]
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (restartWake.wait_for(lock, std::chrono::milliseconds(delay),
                                     [this] { return quitting; }))
                return;
            lock.unlock();
            addPorts();
        });
}
