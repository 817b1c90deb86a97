#pragma once

#include "controls/CustomAlertWindow.h"

#include <gtest/gtest.h>

#include <functional>

// Repeats a step on the message thread until it reports that it is done. The timer stops while
// the step runs, so a step may wait in a nested modal loop without being called again.
class RepeatUntilDone final : private juce::Timer
{
public:
    explicit RepeatUntilDone(std::function<bool()> stepToRun, int intervalMs = 20)
        : step(std::move(stepToRun)), interval(intervalMs)
    {
        startTimer(interval);
    }
    ~RepeatUntilDone() override { stopTimer(); }

    bool isDone() const noexcept { return done; }

private:
    void timerCallback() override
    {
        stopTimer();
        if (step())
            done = true;
        else
            startTimer(interval);
    }

    std::function<bool()> step;
    int interval;
    bool done = false;
};

// The alert window that holds the modal state now, if it is one.
inline CustomAlertWindow* modalAlert()
{
    return dynamic_cast<CustomAlertWindow*>(juce::Component::getCurrentlyModalComponent());
}

// How many alert windows exist on the desktop, shown or not.
inline int alertWindowsOnDesktop()
{
    int count = 0;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (dynamic_cast<CustomAlertWindow*>(desktop.getComponent(i)) != nullptr)
            ++count;
    return count;
}

// Ends every modal state with -99 once its time is up, so that a test whose alert is never
// answered fails instead of waiting for ever.
class ModalWatchdog final : private juce::Timer
{
public:
    explicit ModalWatchdog(int timeoutMs = 8000) { startTimer(timeoutMs); }
    ~ModalWatchdog() override { stopTimer(); }

private:
    void timerCallback() override
    {
        stopTimer();
        ADD_FAILURE() << "a modal state was still waiting when the watchdog fired";
        for (int i = juce::ModalComponentManager::getInstance()->getNumModalComponents(); --i >= 0;)
            if (auto* c = juce::ModalComponentManager::getInstance()->getModalComponent(i))
                c->exitModalState(-99);
    }
};
