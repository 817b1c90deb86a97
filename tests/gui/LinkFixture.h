#pragma once

#include "editor/MainComponent.h"
#include "tests/support/ChildSearch.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/SimulatedDevice.h"
#include "tests/support/TestHelpers.h"
#include "tests/support/VirtualMidi.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

// Watches for alerts while the message loop runs (also inside the nested loop of a modal
// one): records each alert once, the most alerts ever open at the same time, and answers an
// alert with its first button once it has been open for a while, if told to.
class AlertWatcher final : private juce::Timer
{
public:
    struct Seen
    {
        juce::String title;
        juce::String message;
    };

    AlertWatcher() { startTimer(10); }
    ~AlertWatcher() override { stopTimer(); }

    // -1 leaves alerts open.
    int answerAfterMs = 0;
    // Runs just before an alert is answered, with its title.
    std::function<void(const juce::String&)> beforeAnswer;
    // Runs while alerts are nested in each other's loops.
    std::function<void()> onNesting;

    std::vector<Seen> seen;
    int mostOpenAtOnce = 0;
    int mostAliveAtOnce = 0;

    int count(const juce::String& title) const
    {
        return static_cast<int>(std::count_if(seen.begin(), seen.end(),
                                              [&](const Seen& s) { return s.title == title; }));
    }

private:
    void timerCallback() override
    {
        auto* modal = juce::ModalComponentManager::getInstance();
        std::set<juce::AlertWindow*> open;
        juce::AlertWindow* oldest = nullptr;
        for (int i = modal->getNumModalComponents(); --i >= 0;)
        {
            auto* window = dynamic_cast<juce::AlertWindow*>(modal->getModalComponent(i));
            if (window == nullptr)
                continue;
            open.insert(window);
            if (firstSeen.count(window) == 0)
            {
                // The window's description is its title, ". " and its message.
                seen.push_back({window->getName(), window->getDescription().fromFirstOccurrenceOf(
                                                       window->getName() + ". ", false, false)});
                firstSeen[window] = juce::Time::getMillisecondCounter();
            }
            if (oldest == nullptr)
                oldest = window;
        }
        // Forget windows that have gone, so that a new one at the same address counts.
        for (auto it = firstSeen.begin(); it != firstSeen.end();)
        {
            if (open.count(it->first) == 0)
            {
                answered.erase(it->first);
                it = firstSeen.erase(it);
            }
            else
                ++it;
        }
        mostOpenAtOnce = juce::jmax(mostOpenAtOnce, static_cast<int>(open.size()));

        // A modal alert closed from inside a nested loop leaves its modal state at once but lives
        // on, on screen, until the loop that waits for it returns.
        auto& desktop = juce::Desktop::getInstance();
        int alive = 0;
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (dynamic_cast<juce::AlertWindow*>(desktop.getComponent(i)) != nullptr)
                ++alive;
        mostAliveAtOnce = juce::jmax(mostAliveAtOnce, alive);
        if (alive > 1 && onNesting)
            onNesting();

        if (oldest == nullptr || answerAfterMs < 0)
            return;
        if (juce::Time::getMillisecondCounter() - firstSeen[oldest] <
            static_cast<juce::uint32>(answerAfterMs))
            return;
        if (!answered.insert(oldest).second)
            return;
        if (beforeAnswer)
            beforeAnswer(oldest->getName());
        if (auto* button = firstChildOfType<juce::TextButton>(*oldest))
            oldest->triggerButtonClick(button->getName());
    }

    std::map<juce::AlertWindow*, juce::uint32> firstSeen;
    std::set<juce::AlertWindow*> answered;
};

// An editor on virtual ports next to a simulated device. The device is plugged in (or not)
// before the editor is started; the editor goes before the device.
class LinkTest : public ::testing::Test
{
protected:
    static constexpr const char* devicePort = "Quorvane Tornelle 2 MIDI 1";

    void startEditor()
    {
        editor = std::make_unique<MainComponent>(bus->createPortSystem(),
                                                 std::make_unique<ScriptedFileDialogs>());
    }

    // Plugs the device in, starts the editor and waits until the device has answered the data
    // request.
    void connectToDevice()
    {
        device.plugIn();
        startEditor();
        ASSERT_TRUE(pumpUntil([&] { return editor->connected; }, 3000));
        ASSERT_TRUE(pumpUntil([&] { return !editor->awaitingFirstStatus; }, 3000));
        bus->waitUntilDelivered();
        pumpFor(50);
    }

    // Hands a message to the editor's input handler as the input thread would, then lets the
    // message thread handle what it posted.
    void receive(const std::vector<uint8_t>& bytes)
    {
        editor->handleIncomingMidiMessage(
            nullptr, juce::MidiMessage(bytes.data(), static_cast<int>(bytes.size())));
        pumpFor(20);
    }

    void TearDown() override
    {
        editor.reset();
        // An asynchronous alert outlives the editor that showed it.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        pumpFor(20);
    }

    ScopedTemporaryHome home;
    std::shared_ptr<VirtualMidiBus> bus = std::make_shared<VirtualMidiBus>();
    SimulatedDevice device{bus};
    AlertWatcher alerts;
    std::unique_ptr<MainComponent> editor;
};
