#pragma once

#include "core/ParameterModel.h"
#include "tests/support/Bytes.h"
#include "tests/support/DeviceAnswers.h"
#include "tests/support/SimulatedLoader.h"
#include "tests/support/VirtualMidi.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A stand-in for the rotary simulator behind a pair of virtual ports. What it answers and keeps
// is deviceAnswers (DeviceAnswers.h); this class wires that to the ports, on the bus's thread.
// Command 07 restarts it into its firmware loader, whose ports vanish for a while and come back
// reporting the loader in every status. The loader takes a file by MIDI File Dump
// (SimulatedLoader.h); after the end of a whole file the device restarts once more, its ports
// away for a while again, into the new firmware, whose release it then reports. Faults can be
// switched on from a test. Every message it receives is recorded; in strict mode every request
// it cannot take (malformed, unknown, out of range or out of place) is also kept as a
// complaint, for the test's tear-down to check.
//
// Create it before the editor that talks to it, so that the editor is gone first.
class SimulatedDevice final
{
public:
    explicit SimulatedDevice(std::shared_ptr<VirtualMidiBus> bus,
                             juce::String portName = "Quorvane Tornelle 2 MIDI 1");
    ~SimulatedDevice();

    // Its ports appear on (or vanish from) the bus. Both ports carry the same name.
    void plugIn();
    void unplug();
    const juce::String& portName() const { return name; }

    // What its status reports.
    void setModel(uint8_t modelId);
    void setFirmware(uint8_t major, uint8_t minor);
    void setLowestEditorVersion(uint8_t version);
    void setLoaderMode(bool inLoader);
    bool isInLoader() const;

    // Its current program (in dump order), preset name, system parameters and slot.
    void setProgramByte(int position, uint8_t value);
    // The byte of a program parameter, at its position in the dump.
    void setProgramParam(int param, uint8_t value);
    void setPresetName(const juce::String& presetName);
    void setSystemByte(int index, uint8_t value);
    void setCurrentSlot(uint8_t slot);
    std::array<uint8_t, core::dumpLength> program() const;
    std::array<uint8_t, core::systemParamCount> system() const;
    uint8_t currentSlot() const;
    // A slot as stored by 0D then 0B: its program and name.
    std::array<uint8_t, core::dumpLength> slotProgram(int slot) const;
    juce::String slotName(int slot) const;

    // The replies it would send now, whole.
    Bytes statusReply() const;
    Bytes programDumpReply() const;
    Bytes presetNameReply() const;
    Bytes systemDumpReply() const;

    //==============================================================================
    // Faults.
    // Answers nothing (it still records what it receives).
    void setSilent(bool silent);
    // Cuts every reply after its first keptBytes bytes (F0 counted) and ends it with F7;
    // 0 sends whole replies.
    void setReplyCut(int keptBytes);
    // Sends any message to the editor now: garbage, non-SysEx, oversized, a reply of its own.
    void send(const juce::MidiMessage& message);
    void send(const Bytes& frame);
    void sendSysEx(const Bytes& bytesWithoutF0AndF7);
    // A further input port whose name passes the editor's test, listed after the device's own.
    void addSecondInput(const juce::String& secondName = "Quorvane Tornelle 2 MIDI 2");
    // Its ports can be found but not opened.
    void setPortsOpenable(bool inputOpens, bool outputOpens);
    // How long its ports stay away when it restarts into its loader, unless plugIn() brings
    // them back first.
    void setRestartTime(int milliseconds);

    //==============================================================================
    // The loader's side of a File Dump: how it answers each header and packet, and the status
    // code it gives with a CANCEL.
    using FileDumpAnswer = SimulatedLoader::Answer;
    void setFileDumpAnswer(FileDumpAnswer answer, uint8_t cancelStatus = 0);
    // Answers for the next headers and packets, one each, before the default applies again.
    void scriptFileDumpAnswers(const std::vector<FileDumpAnswer>& answers);
    int fileDumpPacketsReceived() const;
    // What the loader took, in order ("header 200", "packet 0", "end", "cancel").
    std::vector<std::string> fileDumpLog() const;
    // The last whole file the loader took.
    Bytes loadedFirmware() const;

    //==============================================================================
    // Every message the device received, in order.
    std::vector<juce::MidiMessage> received() const;
    void clearReceived();
    // The received device commands (9-byte frames) with the given command code.
    std::vector<Bytes> receivedCommands(uint8_t command) const;
    // Those with any of the given codes, in the order received.
    std::vector<Bytes> receivedCommands(std::initializer_list<uint8_t> commands) const;

    // Strict mode: what it could not take, each with the message in hex, since it was switched
    // on. Off, such requests are dropped as the device drops them.
    void setStrict(bool strict);
    std::vector<std::string> complaints() const;
    // For a test that sends such requests on purpose, once it has checked them.
    void clearComplaints();

private:
    void receive(const juce::MidiMessage& message);
    void reply(const Bytes& frame);
    void complain(const std::string& why, const uint8_t* data, int size);
    // The ports vanish for the restart time and come back, the device running its loader or
    // its firmware.
    void restart(bool intoLoader);
    void addPorts();
    void removePorts();

    std::shared_ptr<VirtualMidiBus> bus;
    const juce::String name;

    mutable std::mutex mutex;
    bool pluggedIn = false;
    DeviceState state;
    bool silent = false;
    int replyCut = 0;
    bool inputOpenable = true;
    bool outputOpenable = true;
    int restartTime = 300;
    std::vector<juce::MidiMessage> log;
    bool strict = false;
    std::vector<std::string> complaintList;

    std::thread restartThread;
    std::condition_variable restartWake;
    bool quitting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SimulatedDevice)
};
