#include "core/SequencerPorts.h"

#if JUCE_ALSA
#include <alsa/asoundlib.h>
#include <sys/stat.h>
#endif

#include <optional>
#include <string>

namespace core
{
#if JUCE_ALSA

namespace
{
// The framework's getFormattedPortIdentifier: the identifier it lists a port with, and opens
// it by.
juce::String sequencerPortIdentifier(int clientId, int portId)
{
    return juce::String(clientId) + "-" + juce::String(portId);
}

// An input is a port others may subscribe to read from, an output one they may subscribe to
// write to; a port that takes no subscriptions (such as those the framework creates to reach
// a device) is neither.
bool isListedPort(unsigned int capability, bool forInput)
{
    return (capability & (forInput ? SND_SEQ_PORT_CAP_SUBS_READ : SND_SEQ_PORT_CAP_SUBS_WRITE)) !=
           0;
}

// Without the sequencer's device snd_seq_open can only fail, and libasound would say so on
// stderr every time: the client is opened only once the device is there. A failed open is tried
// again only once the device node has changed (created anew, or its owner or permissions changed),
// so a refusal costs one stat per listing, not an open.
struct DeviceNode
{
    dev_t device;
    ino_t inode;
    time_t changedSeconds;
    long changedNanoseconds;

    bool operator==(const DeviceNode& other) const
    {
        return device == other.device && inode == other.inode &&
               changedSeconds == other.changedSeconds &&
               changedNanoseconds == other.changedNanoseconds;
    }
};

std::optional<DeviceNode> deviceNode(const std::string& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return DeviceNode{status.st_rdev, status.st_ino, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
}

// The name the framework gives its own client, so that a patchbay shows the editor's clients
// under one name.
juce::String clientName()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        return app->getApplicationName();
    return "JUCE";
}

// Line by line the framework's iterateMidiClient (juce_linux_Midi.cpp), without opening.
void listClientPorts(snd_seq_t* seqHandle, snd_seq_client_info_t* clientInfo, bool forInput,
                     juce::Array<juce::MidiDeviceInfo>& devices)
{
    snd_seq_port_info_t* portInfo = nullptr;

    snd_seq_port_info_alloca(&portInfo);
    auto numPorts = snd_seq_client_info_get_num_ports(clientInfo);
    auto sourceClient = snd_seq_client_info_get_client(clientInfo);

    snd_seq_port_info_set_client(portInfo, sourceClient);
    snd_seq_port_info_set_port(portInfo, -1);

    while (--numPorts >= 0)
    {
        if (snd_seq_query_next_port(seqHandle, portInfo) == 0 &&
            isListedPort(snd_seq_port_info_get_capability(portInfo), forInput))
        {
            juce::String portName(snd_seq_port_info_get_name(portInfo));
            auto portID = snd_seq_port_info_get_port(portInfo);

            devices.add(
                juce::MidiDeviceInfo(portName, sequencerPortIdentifier(sourceClient, portID)));
        }
    }
}
} // namespace

struct SequencerPorts::Client final
{
    explicit Client(const char* sequencerDevice) : device(sequencerDevice) {}

    ~Client()
    {
        if (handle != nullptr)
            snd_seq_close(handle);
    }

    snd_seq_t* get()
    {
        if (handle != nullptr)
            return handle;

        const auto node = deviceNode(device);
        if (!node || node == refusedBy)
            return nullptr;

        if (snd_seq_open(&handle, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0 || handle == nullptr)
        {
            handle = nullptr;
            refusedBy = node;
            return nullptr;
        }

        snd_seq_set_client_name(handle, clientName().toRawUTF8());
        return handle;
    }

    const std::string device;
    snd_seq_t* handle = nullptr;
    std::optional<DeviceNode> refusedBy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Client)
};

SequencerPorts::SequencerPorts(const char* sequencerDevice)
    : client(std::make_unique<Client>(sequencerDevice))
{
}

SequencerPorts::~SequencerPorts() = default;

// Line by line the framework's iterateMidiDevices, with the held client in place of a new one.
// It starts from a zeroed client info, as the framework's does, and so skips client 0 (the
// sequencer's own System client) exactly as the framework does.
juce::Array<juce::MidiDeviceInfo> SequencerPorts::list(bool forInput)
{
    juce::Array<juce::MidiDeviceInfo> devices;

    if (auto seqHandle = client->get())
    {
        snd_seq_system_info_t* systemInfo = nullptr;
        snd_seq_client_info_t* clientInfo = nullptr;

        snd_seq_system_info_alloca(&systemInfo);

        if (snd_seq_system_info(seqHandle, systemInfo) == 0)
        {
            snd_seq_client_info_alloca(&clientInfo);

            auto numClients = snd_seq_system_info_get_cur_clients(systemInfo);

            while (--numClients >= 0)
            {
                if (snd_seq_query_next_client(seqHandle, clientInfo) == 0)
                    listClientPorts(seqHandle, clientInfo, forInput, devices);
            }
        }
    }

    return devices;
}

#else

// Without ALSA the framework's own listing is all there is.
struct SequencerPorts::Client
{
};

SequencerPorts::SequencerPorts(const char*) : client(std::make_unique<Client>()) {}

SequencerPorts::~SequencerPorts() = default;

juce::Array<juce::MidiDeviceInfo> SequencerPorts::list(bool forInput)
{
    return forInput ? juce::MidiInput::getAvailableDevices()
                    : juce::MidiOutput::getAvailableDevices();
}

#endif

juce::Array<juce::MidiDeviceInfo> SequencerPorts::listInputs()
{
    return list(true);
}

juce::Array<juce::MidiDeviceInfo> SequencerPorts::listOutputs()
{
    return list(false);
}
} // namespace core
