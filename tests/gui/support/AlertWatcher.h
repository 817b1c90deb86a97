#pragma once

#include "controls/CustomAlertWindow.h"
#include "tests/support/TestHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

// Watches for alerts while the message loop runs (also inside the nested loop of a modal one):
// records each alert once, the most alerts ever open at the same time, and answers the oldest
// open alert with its first button (or the one named), as a user would, once it may.
class AlertWatcher final : private juce::Timer
{
public:
    struct Seen
    {
        juce::String title;
        juce::String message;
        int buttons = 0;
    };

    AlertWatcher() { startTimer(10); }
    ~AlertWatcher() override { stopTimer(); }

    // How long an alert stays open before it is answered; -1 leaves alerts open.
    int answerAfterMs = 0;
    // The button that answers; empty for the first.
    juce::String answerWith;
    // When set, an alert is answered only once this holds as well.
    std::function<bool()> readyToAnswer;
    // Alerts with these titles are left open for the test to answer (or the program to close).
    juce::StringArray leftOpen;
    // Runs just before an alert is answered.
    std::function<void(juce::AlertWindow&)> beforeAnswer;
    // Runs while alerts are nested in each other's loops.
    std::function<void()> onNesting;

    std::vector<Seen> seen;
    int mostOpenAtOnce = 0;
    int mostAliveAtOnce = 0;

    int count(const juce::String& title) const;

private:
    void timerCallback() override;

    struct Sighting
    {
        juce::Component::SafePointer<juce::AlertWindow> window;
        juce::uint32 time = 0;
    };
    std::map<juce::AlertWindow*, Sighting> firstSeen;
    std::set<juce::AlertWindow*> answered;
};

// The alert window that holds the modal state now, if it is one.
CustomAlertWindow* modalAlert();

// How many alert windows exist on the desktop, shown or not.
int alertWindowsOnDesktop();

// Repeats a step on the message thread until it reports that it is done: for tests that drive
// alerts in a particular way. The timer stops while the step runs, so a step may wait in a
// nested modal loop without being called again.
class RepeatUntilDone final : private juce::Timer
{
public:
    explicit RepeatUntilDone(std::function<bool()> stepToRun, int intervalMs = 20);
    ~RepeatUntilDone() override { stopTimer(); }

    bool isDone() const noexcept { return done; }

private:
    void timerCallback() override;

    std::function<bool()> step;
    int interval;
    bool done = false;
};

// Ends every modal state with -99 once its time is up, so that a test whose alert is never
// answered fails instead of waiting for ever. A test that is merely slow, with no modal state
// left waiting, is not failed.
class ModalWatchdog final : private juce::Timer
{
public:
    explicit ModalWatchdog(int timeoutMs = 4 * waitLimitMs) { startTimer(timeoutMs); }
    ~ModalWatchdog() override { stopTimer(); }

private:
    void timerCallback() override;
};
