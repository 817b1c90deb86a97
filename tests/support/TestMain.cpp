#include <gtest/gtest.h>

#include <juce_events/juce_events.h>
#if JUCE_MODULE_AVAILABLE_juce_gui_basics
#include <juce_gui_basics/juce_gui_basics.h>
#endif

// The tests are not a JUCE application. The framework installs its X error handlers only in a
// standalone application (one with an application factory); without them the first harmless X
// error under Xvfb ends the process. A factory that returns nullptr gives the handlers and no
// application object.
static juce::JUCEApplicationBase* noApplication()
{
    return nullptr;
}

int main(int argc, char** argv)
{
    juce::JUCEApplicationBase::createInstance = &noApplication;
    ::testing::InitGoogleTest(&argc, argv);

#if JUCE_MODULE_AVAILABLE_juce_gui_basics
    juce::ScopedJuceInitialiser_GUI juce;
#else
    juce::MessageManager::getInstance();
#endif
    const auto result = RUN_ALL_TESTS();
#if !JUCE_MODULE_AVAILABLE_juce_gui_basics
    juce::DeletedAtShutdown::deleteAll();
    juce::MessageManager::deleteInstance();
#endif
    return result;
}
