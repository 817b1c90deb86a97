#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// How long a test waits for what the design guarantees before it calls it a failure: long
// enough for a loaded 2-core machine running the tests under ThreadSanitizer, and spent only
// when something is wrong.
constexpr int waitLimitMs = 30000;

// Runs the message loop until the condition holds or the time is up; returns the condition.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = waitLimitMs);

// Runs the message loop for the given time.
void pumpFor(int milliseconds);

// Points HOME (and with it the settings file, the documents folder and the file dialogs'
// defaults) at a fresh temporary folder for as long as it lives, so tests never touch the real
// user's files.
class ScopedTemporaryHome final
{
public:
    ScopedTemporaryHome();
    ~ScopedTemporaryHome();

    juce::File folder() const { return home.getFile(); }
    juce::File userSettingsFile() const;

private:
    juce::TemporaryFile home;
    juce::String previousHome;
    bool hadHome = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ScopedTemporaryHome)
};

// Runs the message loop until everything posted to it so far has been handled; the framework
// handles posted messages in the order they were posted. What those handlers post in turn may
// still be waiting. Fails the test if the loop does not get there in time.
void handlePostedMessages(int timeoutMs = waitLimitMs);
