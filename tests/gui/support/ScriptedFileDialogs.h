#pragma once

#include "editor/FileDialogs.h"

#include <deque>
#include <memory>

// File dialogs answered by the test: each call takes the next answer queued for its kind (an
// empty juce::File, i.e. "cancelled", when none is left) and records what it was asked.
class ScriptedFileDialogs final : public FileDialogs
{
public:
    struct Request
    {
        juce::String title;
        juce::File startFolder;
        juce::String pattern;
        bool save = false;
    };

    struct Script
    {
        std::deque<juce::File> openAnswers;
        std::deque<juce::File> saveAnswers;
        std::vector<Request> requests;
    };

    explicit ScriptedFileDialogs(std::shared_ptr<Script> s = std::make_shared<Script>())
        : script(std::move(s))
    {
    }

    juce::File chooseFileToOpen(const juce::String& title, const juce::File& startFolder,
                                const juce::String& pattern) override
    {
        script->requests.push_back({title, startFolder, pattern, false});
        return next(script->openAnswers);
    }

    juce::File chooseFileToSave(const juce::String& title, const juce::File& startFolder,
                                const juce::String& pattern, bool) override
    {
        script->requests.push_back({title, startFolder, pattern, true});
        return next(script->saveAnswers);
    }

private:
    static juce::File next(std::deque<juce::File>& answers)
    {
        if (answers.empty())
            return {};
        auto file = answers.front();
        answers.pop_front();
        return file;
    }

    std::shared_ptr<Script> script;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ScriptedFileDialogs)
};
