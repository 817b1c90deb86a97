/*
 * Implements a watcher that polls the modal components and desktop windows on a timer, together
 * with helpers that find alert windows, repeat a step until it is done and end modal states left
 * waiting. Each tick records alerts not seen before, forgets those that closed and tracks the peak
 * counts of open and living alerts. Once the oldest modal alert not left open has waited long
 * enough, the watcher may answer it.
 */
#include "tests/gui/support/AlertWatcher.h"

#include "tests/gui/support/ChildSearch.h"

#include <gtest/gtest.h>

#include <algorithm>

int AlertWatcher::count(const juce::String& title) const
{
    // Each window is recorded once, so the same alert shown again in a new window counts again.
    return static_cast<int>(
        std::count_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.title == title; }));
}

void AlertWatcher::timerCallback()
{
    auto* modal = juce::ModalComponentManager::getInstance();
    std::set<juce::AlertWindow*> open;
    juce::AlertWindow* oldest = nullptr;
    // Index 0 is the most recently shown modal component, so counting down visits the oldest
    // first, and the first alert not left open becomes oldest.
    for (int i = modal->getNumModalComponents(); --i >= 0;)
    {
        auto* window = dynamic_cast<juce::AlertWindow*>(modal->getModalComponent(i));
        if (window == nullptr)
            continue;
        open.insert(window);
        // A new window may take the address of one that went since the last look.
        const auto known = firstSeen.find(window);
        // A null safe pointer means the window recorded at this address was deleted, so its
        // entries are dropped and the new window is recorded and answered afresh.
        if (known != firstSeen.end() && known->second.window == nullptr)
        {
            answered.erase(window);
            firstSeen.erase(known);
        }
        if (firstSeen.count(window) == 0)
        {
            // The window's description is its title, ". " and its message.
            seen.push_back({window->getName(),
                            window->getDescription().fromFirstOccurrenceOf(window->getName() + ". ",
                                                                           false, false),
                            window->getNumButtons()});
            // Time of the first sighting, from which answerAfterMs is measured.
            firstSeen[window] = {window, juce::Time::getMillisecondCounter()};
        }
        if (oldest == nullptr && !leftOpen.contains(window->getName()))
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
    // Unlike the modal count above, this counts every alert window on the desktop, including one
    // closed but still waiting for its loop to return.
    int alive = 0;
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (dynamic_cast<juce::AlertWindow*>(desktop.getComponent(i)) != nullptr)
            ++alive;
    mostAliveAtOnce = juce::jmax(mostAliveAtOnce, alive);
    if (alive > 1 && onNesting)
        onNesting();

    // Any negative answerAfterMs leaves every alert open.
    if (oldest == nullptr || answerAfterMs < 0)
        return;
    // Unsigned subtraction keeps the elapsed time right across a wrap of the millisecond counter.
    // For example, an alert first seen at 100 with answerAfterMs 50 is answered from 150 on.
    if (juce::Time::getMillisecondCounter() - firstSeen[oldest].time <
        static_cast<juce::uint32>(answerAfterMs))
        return;
    if (readyToAnswer && !readyToAnswer())
        return;
    // Each window is answered once, so a click that has not yet closed its alert is not repeated
    // on later ticks.
    if (!answered.insert(oldest).second)
        return;
    if (beforeAnswer)
        beforeAnswer(*oldest);
    // Without a named button, the first TextButton child is clicked, looked up by its name.
    if (answerWith.isNotEmpty())
        oldest->triggerButtonClick(answerWith);
    else if (auto* button = firstChildOfType<juce::TextButton>(*oldest))
        oldest->triggerButtonClick(button->getName());
}

CustomAlertWindow* modalAlert()
{
    return dynamic_cast<CustomAlertWindow*>(juce::Component::getCurrentlyModalComponent());
}

int alertWindowsOnDesktop()
{
    int count = 0;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (dynamic_cast<CustomAlertWindow*>(desktop.getComponent(i)) != nullptr)
            ++count;
    return count;
}

RepeatUntilDone::RepeatUntilDone(std::function<bool()> stepToRun, int intervalMs)
    : step(std::move(stepToRun)), interval(intervalMs)
{
    startTimer(interval);
}

void RepeatUntilDone::timerCallback()
{
    // The timer is restarted only when the step returns false, so a finished step never runs
    // again.
    stopTimer();
    if (step())
        done = true;
    else
        startTimer(interval);
}

void ModalWatchdog::timerCallback()
{
    stopTimer();
    auto* modal = juce::ModalComponentManager::getInstance();
    if (modal->getNumModalComponents() == 0)
        return;
    ADD_FAILURE() << "a modal state was still waiting when the watchdog fired";
    for (int i = modal->getNumModalComponents(); --i >= 0;)
        if (auto* c = modal->getModalComponent(i))
            c->exitModalState(-99);
}
