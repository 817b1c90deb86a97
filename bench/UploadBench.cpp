// The firmware upload of the largest file (512,000 bytes, 6096 packets) to a simulated loader
// that answers every header and packet at once, with the real timers and pauses. Upload/largest
// reports the whole time from "Confirm" to "Upload Complete!" (the 1.1 s of preparation, the 2 s
// until the reopen and the 4 s at the end included) and, as ms_per_packet, the time per packet
// from the header to the end of the file, all of which the editor adds since the loader takes
// none. Goals: at most 3 ms per packet, at most 25 s in all. The floor is the framework's own
// pace: a bare timer re-armed for 1 ms from its callback, as the upload's tick is.

#include "core/FileDump.h"
#include "core/FirmwareFile.h"
#include "tests/gui/support/EditorOnVirtualPorts.h"
#include "tests/support/FirmwareFiles.h"
#include "tests/support/SimulatedDevice.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

namespace
{
using Clock = std::chrono::steady_clock;

// When the header first went out and when the end of the file did, as the editor's output
// sends them.
struct SendTimes
{
    std::atomic<bool> headerSent{false};
    Clock::time_point header;
    Clock::time_point endOfFile;
};

class TimedOutput final : public core::MidiOutputPort
{
public:
    TimedOutput(std::unique_ptr<core::MidiOutputPort> port, SendTimes& t)
        : inner(std::move(port)), times(t)
    {
    }

    void sendMessageNow(const juce::MidiMessage& message) override
    {
        const auto* raw = message.getRawData();
        const auto size = message.getRawDataSize();
        if (size > 4 && raw[1] == core::fileDumpId)
        {
            if (raw[3] == core::fileDumpSubId && raw[4] == core::fileDumpHeaderType &&
                !times.headerSent.exchange(true))
                times.header = Clock::now();
            if (raw[3] == core::fileDumpEndOfFile)
                times.endOfFile = Clock::now();
        }
        inner->sendMessageNow(message);
    }

    void stopBackgroundThread() override { inner->stopBackgroundThread(); }

private:
    std::unique_ptr<core::MidiOutputPort> inner;
    SendTimes& times;
};

class TimedPorts final : public core::MidiPortSystem
{
public:
    TimedPorts(std::unique_ptr<core::MidiPortSystem> ports, SendTimes& t)
        : inner(std::move(ports)), times(t)
    {
    }

    juce::Array<juce::MidiDeviceInfo> listInputs() override { return inner->listInputs(); }
    juce::Array<juce::MidiDeviceInfo> listOutputs() override { return inner->listOutputs(); }
    std::unique_ptr<core::MidiInputPort> openInput(const juce::String& identifier,
                                                   juce::MidiInputCallback& callback) override
    {
        return inner->openInput(identifier, callback);
    }
    std::unique_ptr<core::MidiOutputPort> openOutput(const juce::String& identifier) override
    {
        auto port = inner->openOutput(identifier);
        if (port == nullptr)
            return nullptr;
        return std::make_unique<TimedOutput>(std::move(port), times);
    }

private:
    std::unique_ptr<core::MidiPortSystem> inner;
    SendTimes& times;
};

// A timer that re-arms itself for 1 ms a given number of times.
class BareTick final : private juce::Timer
{
public:
    explicit BareTick(int count) : remaining(count) { startTimer(1); }
    ~BareTick() override { stopTimer(); }
    bool done() const { return remaining == 0; }

private:
    void timerCallback() override
    {
        stopTimer();
        if (--remaining > 0)
            startTimer(1);
    }

    int remaining;
};

void timerFloor(benchmark::State& state)
{
    constexpr int ticks = 1000;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        BareTick tick(ticks);
        pumpUntil([&] { return tick.done(); }, 60000);
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        state.counters["ms_per_tick"] = 1000.0 * elapsed.count() / ticks;
    }
}

void largestUpload(benchmark::State& state)
{
    const auto file = firmwareFile(core::firmwareImageCapacity);
    const int packets =
        (core::firmwareImageCapacity + core::fileDumpPacketBytes - 1) / core::fileDumpPacketBytes;

    for (auto _ : state)
    {
        ScopedTemporaryHome home;
        auto bus = std::make_shared<VirtualMidiBus>();
        SimulatedDevice device(bus);
        device.setRestartTime(300);
        device.plugIn();
        SendTimes times;
        MainComponent editor(std::make_unique<TimedPorts>(bus->createPortSystem(), times),
                             std::make_unique<ScriptedFileDialogs>());
        if (!pumpUntil([&] { return editor.connected && !editor.awaitingFirstStatus; }))
        {
            state.SkipWithError("the editor did not connect");
            break;
        }

        editor.firmwareSelection.take(file.data(), static_cast<int>(file.size()), "update.bin");
        editor.stopTimer(detectTimer);
        const auto confirmed = Clock::now();
        MainComponent::releaseAlertClosed(1, &editor);
        const bool complete =
            pumpUntil([&] { return editor.isTimerRunning(reconnectTimer); }, 120000);
        const auto finished = Clock::now();

        if (!complete || device.loadedFirmware() != file)
        {
            state.SkipWithError("the loader did not receive the whole file");
            break;
        }
        const std::chrono::duration<double> whole = finished - confirmed;
        const std::chrono::duration<double> transfer = times.endOfFile - times.header;
        state.SetIterationTime(whole.count());
        state.counters["ms_per_packet"] = 1000.0 * transfer.count() / packets;
        state.counters["transfer_s"] = transfer.count();
        state.counters["packets"] = packets;

        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    }
}

} // namespace

BENCHMARK(timerFloor)
    ->Name("Upload/floor")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(largestUpload)
    ->Name("Upload/largest")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
