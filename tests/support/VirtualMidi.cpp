/*
 * Messages travel through a queue of port records kept under one mutex. Ports hands the editor
 * Input and Output handles that share the bus and their port record, so a removed port's record
 * lives on while its handle exists. deliver() queues a message. The bus thread or deliverQueued()
 * then pops it and passes it to handOver(), which checks the port and runs its callback outside
 * the main mutex. Outgoing messages are recorded by sendMessageNow(), which then calls the far
 * side's receiver on the sender's thread.
 */
#include "tests/support/VirtualMidi.h"

#include <tuple>

// Read and written only under the bus mutex. callback is set by openInput() and cleared when its
// Input is destroyed, and handOver() uses it only while the port is both open and started.
struct VirtualMidiBus::InputPort
{
    juce::String name;
    juce::String identifier;
    bool canOpen = true;
    bool open = false;
    bool started = false;
    int timesOpened = 0;
    juce::MidiInputCallback* callback = nullptr;
};

struct VirtualMidiBus::OutputPort
{
    juce::String name;
    juce::String identifier;
    bool canOpen = true;
    bool open = false;
    int timesOpened = 0;
    Receiver receiver;
    std::vector<juce::MidiMessage> sent;
};

class VirtualMidiBus::Input final : public core::MidiInputPort
{
public:
    Input(std::shared_ptr<VirtualMidiBus> b, std::shared_ptr<InputPort> p)
        : bus(std::move(b)), port(std::move(p))
    {
    }

    // stop() comes first because it waits for any delivery in progress, so handOver() is no longer
    // using the callback when it is cleared below.
    ~Input() override
    {
        stop();
        const std::lock_guard<std::mutex> lock(bus->mutex);
        port->open = false;
        port->callback = nullptr;
    }

    void start() override
    {
        const std::lock_guard<std::mutex> lock(bus->mutex);
        port->started = true;
    }

    void stop() override
    {
        // deliveryMutex is taken before mutex, the same order handOver() uses. Holding it means
        // stop() returns only after a callback already running has finished.
        const std::lock_guard<std::mutex> delivery(bus->deliveryMutex);
        const std::lock_guard<std::mutex> lock(bus->mutex);
        port->started = false;
    }

private:
    std::shared_ptr<VirtualMidiBus> bus;
    std::shared_ptr<InputPort> port;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Input)
};

class VirtualMidiBus::Output final : public core::MidiOutputPort
{
public:
    Output(std::shared_ptr<VirtualMidiBus> b, std::shared_ptr<OutputPort> p)
        : bus(std::move(b)), port(std::move(p))
    {
    }

    ~Output() override
    {
        const std::lock_guard<std::mutex> lock(bus->mutex);
        port->open = false;
    }

    // The receiver is copied under the lock and called after the lock is released. A receiver that
    // answers by calling deliver(), which takes the same non-recursive mutex, therefore does not
    // deadlock.
    void sendMessageNow(const juce::MidiMessage& message) override
    {
        Receiver receiver;
        {
            const std::lock_guard<std::mutex> lock(bus->mutex);
            port->sent.push_back(message);
            receiver = port->receiver;
        }
        if (receiver)
            receiver(message);
    }

    // There is nothing to stop, because sendMessageNow() hands each message over at once on the
    // caller's thread.
    void stopBackgroundThread() override {}

private:
    std::shared_ptr<VirtualMidiBus> bus;
    std::shared_ptr<OutputPort> port;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Output)
};

class VirtualMidiBus::Ports final : public core::MidiPortSystem
{
    template <typename Port>
    static juce::Array<juce::MidiDeviceInfo> listed(const std::vector<std::shared_ptr<Port>>& ports)
    {
        juce::Array<juce::MidiDeviceInfo> devices;
        for (const auto& port : ports)
            devices.add(juce::MidiDeviceInfo(port->name, port->identifier));
        return devices;
    }

    // An empty identifier is no port's.
    template <typename Port>
    static std::shared_ptr<Port> withIdentifier(const std::vector<std::shared_ptr<Port>>& ports,
                                                const juce::String& identifier)
    {
        for (const auto& port : ports)
            if (port->identifier == identifier)
                return port;
        return nullptr;
    }

public:
    explicit Ports(std::shared_ptr<VirtualMidiBus> b) : bus(std::move(b)) {}

    // Each listing is counted so that tests can check how often the editor's side rescans the
    // ports.
    juce::Array<juce::MidiDeviceInfo> listInputs() override
    {
        const std::lock_guard<std::mutex> lock(bus->mutex);
        ++bus->inputListings;
        return listed(bus->inputs);
    }

    juce::Array<juce::MidiDeviceInfo> listOutputs() override
    {
        const std::lock_guard<std::mutex> lock(bus->mutex);
        ++bus->outputListings;
        return listed(bus->outputs);
    }

    std::unique_ptr<core::MidiInputPort> openInput(const juce::String& identifier,
                                                   juce::MidiInputCallback& callback) override
    {
        const std::lock_guard<std::mutex> lock(bus->mutex);
        auto port = withIdentifier(bus->inputs, identifier);
        // This returns nullptr for an unknown identifier (including one from before a port was
        // removed and re-added), for a port refused by setInputOpenable, or for one already open.
        // A port has only one handle at a time.
        if (port == nullptr || !port->canOpen || port->open)
            return nullptr;

        port->open = true;
        // A fresh open starts stopped, so queued messages are dropped until start() is called.
        port->started = false;
        port->callback = &callback;
        ++port->timesOpened;
        return std::make_unique<Input>(bus, port);
    }

    std::unique_ptr<core::MidiOutputPort> openOutput(const juce::String& identifier) override
    {
        const std::lock_guard<std::mutex> lock(bus->mutex);
        auto port = withIdentifier(bus->outputs, identifier);
        if (port == nullptr || !port->canOpen || port->open)
            return nullptr;

        port->open = true;
        ++port->timesOpened;
        return std::make_unique<Output>(bus, port);
    }

private:
    std::shared_ptr<VirtualMidiBus> bus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Ports)
};

// Only the threaded mode starts a thread. In onDemand mode, messages wait in the queue until
// deliverQueued() is called.
VirtualMidiBus::VirtualMidiBus(Delivery mode) : delivery(mode)
{
    if (delivery == Delivery::onItsOwnThread)
        deliveryThread = std::thread([this] { deliveryLoop(); });
}

VirtualMidiBus::~VirtualMidiBus()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // quitting is set under the mutex so the delivery loop's wait cannot miss it. Messages
        // still queued are dropped, and a handOver() already running finishes before join()
        // returns.
        quitting = true;
    }
    queueChanged.notify_all();
    if (deliveryThread.joinable())
        deliveryThread.join();
}

void VirtualMidiBus::addInput(const juce::String& name)
{
    auto port = std::make_shared<InputPort>();
    port->name = name;
    const std::lock_guard<std::mutex> lock(mutex);
    // Identifiers come from a counter that only grows, so a name removed and added again gets a
    // new identifier, for example virtual-1 and then virtual-2.
    port->identifier = newIdentifier();
    inputs.push_back(std::move(port));
}

void VirtualMidiBus::addOutput(const juce::String& name)
{
    auto port = std::make_shared<OutputPort>();
    port->name = name;
    const std::lock_guard<std::mutex> lock(mutex);
    port->identifier = newIdentifier();
    outputs.push_back(std::move(port));
}

// Every port with the name is removed. After that it is no longer listed, openable or found by
// name, but a queued message still holds its record and is handed over if its handle is open and
// started.
void VirtualMidiBus::removeInput(const juce::String& name)
{
    const std::lock_guard<std::mutex> lock(mutex);
    inputs.erase(std::remove_if(inputs.begin(), inputs.end(),
                                [&](const auto& p) { return p->name == name; }),
                 inputs.end());
}

void VirtualMidiBus::removeOutput(const juce::String& name)
{
    const std::lock_guard<std::mutex> lock(mutex);
    outputs.erase(std::remove_if(outputs.begin(), outputs.end(),
                                 [&](const auto& p) { return p->name == name; }),
                  outputs.end());
}

// Only the first port with the name changes, because findInput() returns the first match. An
// unknown name is ignored.
void VirtualMidiBus::setInputOpenable(const juce::String& name, bool canOpen)
{
    const std::lock_guard<std::mutex> lock(mutex);
    if (auto* port = findInput(name))
        port->canOpen = canOpen;
}

void VirtualMidiBus::setOutputOpenable(const juce::String& name, bool canOpen)
{
    const std::lock_guard<std::mutex> lock(mutex);
    if (auto* port = findOutput(name))
        port->canOpen = canOpen;
}

juce::StringArray VirtualMidiBus::inputNames() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    juce::StringArray names;
    for (const auto& port : inputs)
        names.add(port->name);
    return names;
}

juce::StringArray VirtualMidiBus::outputNames() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    juce::StringArray names;
    for (const auto& port : outputs)
        names.add(port->name);
    return names;
}

void VirtualMidiBus::deliver(const juce::String& inputName, const juce::MidiMessage& message)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        for (const auto& port : inputs)
        {
            // Only the first input with the name is targeted, and an unknown name drops the
            // message silently. The queue holds the port record rather than the name, so the
            // message keeps its target even if the port is removed before its turn.
            if (port->name == inputName)
            {
                queue.emplace_back(port, message);
                break;
            }
        }
    }
    // The notification is sent after the lock is released, so the woken delivery thread does not
    // block on it straight away.
    queueChanged.notify_all();
}

int VirtualMidiBus::deliverQueued()
{
    jassert(delivery == Delivery::onDemand);
    int delivered = 0;
    // Each message is popped under the mutex and handed over without it, so messages that a
    // callback queues through deliver() are handled by this same loop. For example, three queued
    // messages, one of them to a stopped input, return 2.
    for (;;)
    {
        std::shared_ptr<InputPort> port;
        juce::MidiMessage message;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (queue.empty())
                return delivered;
            std::tie(port, message) = std::move(queue.front());
            queue.pop_front();
        }
        if (handOver(port, message))
            ++delivered;
    }
}

void VirtualMidiBus::waitUntilDelivered()
{
    if (delivery == Delivery::onDemand)
    {
        deliverQueued();
        return;
    }
    std::unique_lock<std::mutex> lock(mutex);
    // The wait also checks delivering, not just an empty queue. The bus thread pops a message
    // before handing it over, so an empty queue alone could return while the last callback is
    // still running.
    queueChanged.wait(lock, [this] { return queue.empty() && !delivering; });
}

void VirtualMidiBus::setReceiver(const juce::String& outputName, Receiver receiver)
{
    const std::lock_guard<std::mutex> lock(mutex);
    if (auto* port = findOutput(outputName))
        port->receiver = std::move(receiver);
}

std::vector<juce::MidiMessage> VirtualMidiBus::sentTo(const juce::String& outputName) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    // This returns a copy taken under the lock, so a test can read it while the editor keeps
    // sending.
    if (auto* port = findOutput(outputName))
        return port->sent;
    return {};
}

void VirtualMidiBus::clearSent(const juce::String& outputName)
{
    const std::lock_guard<std::mutex> lock(mutex);
    if (auto* port = findOutput(outputName))
        port->sent.clear();
}

bool VirtualMidiBus::isInputOpen(const juce::String& name) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    auto* port = findInput(name);
    return port != nullptr && port->open;
}

bool VirtualMidiBus::isInputStarted(const juce::String& name) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    auto* port = findInput(name);
    // started counts only while the port is open, so a closed port never reports started.
    return port != nullptr && port->open && port->started;
}

bool VirtualMidiBus::isOutputOpen(const juce::String& name) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    auto* port = findOutput(name);
    return port != nullptr && port->open;
}

int VirtualMidiBus::timesInputOpened(const juce::String& name) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    auto* port = findInput(name);
    return port != nullptr ? port->timesOpened : 0;
}

int VirtualMidiBus::timesOutputOpened(const juce::String& name) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    auto* port = findOutput(name);
    return port != nullptr ? port->timesOpened : 0;
}

int VirtualMidiBus::timesInputsListed() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return inputListings;
}

int VirtualMidiBus::timesOutputsListed() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return outputListings;
}

std::unique_ptr<core::MidiPortSystem> VirtualMidiBus::createPortSystem()
{
    // shared_from_this() needs the bus to be owned by a std::shared_ptr already, and Ports then
    // keeps the bus alive while the editor holds it.
    return std::make_unique<Ports>(shared_from_this());
}

juce::String VirtualMidiBus::newIdentifier()
{
    return "virtual-" + juce::String(++portsAdded);
}

VirtualMidiBus::InputPort* VirtualMidiBus::findInput(const juce::String& name) const
{
    for (const auto& port : inputs)
        if (port->name == name)
            return port.get();
    return nullptr;
}

VirtualMidiBus::OutputPort* VirtualMidiBus::findOutput(const juce::String& name) const
{
    for (const auto& port : outputs)
        if (port->name == name)
            return port.get();
    return nullptr;
}

void VirtualMidiBus::deliveryLoop()
{
    // The mutex is held except during the handover. quitting is checked before the queue, so
    // messages still queued at destruction are dropped.
    std::unique_lock<std::mutex> lock(mutex);
    for (;;)
    {
        queueChanged.wait(lock, [this] { return quitting || !queue.empty(); });
        if (quitting)
            return;

        auto [port, message] = std::move(queue.front());
        queue.pop_front();
        // delivering stays true across the handover, so waitUntilDelivered() treats the popped
        // message as still in flight.
        delivering = true;
        lock.unlock();

        handOver(port, message);

        lock.lock();
        delivering = false;
        // This wakes waitUntilDelivered() and any other waiter now that this message is done.
        queueChanged.notify_all();
    }
}

bool VirtualMidiBus::handOver(const std::shared_ptr<InputPort>& port,
                              const juce::MidiMessage& message)
{
    // deliveryMutex is held across both the check and the callback, so once stop() holds it no new
    // callback can begin. mutex is held only to read the port, which lets the callback call back
    // into the bus.
    const std::lock_guard<std::mutex> handing(deliveryMutex);
    juce::MidiInputCallback* callback = nullptr;
    {
        const std::lock_guard<std::mutex> state(mutex);
        if (port->open && port->started)
            callback = port->callback;
    }
    if (callback == nullptr)
        return false;
    // The source passed is nullptr because no juce::MidiInput stands behind a virtual port.
    callback->handleIncomingMidiMessage(nullptr, message);
    return true;
}
