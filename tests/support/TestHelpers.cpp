/*
 * Runs the JUCE message loop on the test's own thread in short slices until a condition holds or a
 * deadline passes. It also points HOME at a throwaway folder for the life of a test, then restores
 * the previous value or unsets it.
 */
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>

bool pumpUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (!condition())
    {
        // Once the deadline has passed the condition is checked one more time, so something that
        // became true during the last 5 ms slice still counts as met.
        if (juce::Time::getMillisecondCounter() >= end)
            return condition();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }
    return true;
}

void pumpFor(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

void handlePostedMessages(int timeoutMs)
{
    // The flag is shared rather than on the stack because the posted lambda can still run after a
    // timeout, when this frame is gone.
    auto handled = std::make_shared<std::atomic<bool>>(false);
    juce::MessageManager::callAsync([handled] { *handled = true; });
    if (!pumpUntil([&] { return handled->load(); }, timeoutMs))
        ADD_FAILURE() << "the messages posted so far were not handled within " << timeoutMs
                      << " ms";
}

ScopedTemporaryHome::ScopedTemporaryHome()
    : home(juce::String(), juce::TemporaryFile::useHiddenFile)
{
    if (const char* current = std::getenv("HOME"))
    {
        hadHome = true;
        previousHome = current;
    }
    home.getFile().createDirectory();
    ::setenv("HOME", home.getFile().getFullPathName().toRawUTF8(), 1);
}

ScopedTemporaryHome::~ScopedTemporaryHome()
{
    if (hadHome)
        ::setenv("HOME", previousHome.toRawUTF8(), 1);
    else
        ::unsetenv("HOME");
    home.getFile().deleteRecursively();
}

juce::File ScopedTemporaryHome::userSettingsFile() const
{
    return home.getFile().getChildFile("Settings").getChildFile("Ostrel Rotary.settings");
}
