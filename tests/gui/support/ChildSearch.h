#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The first direct child of the given type, or null: how tests reach the parts the framework
// keeps private, such as a slider's text box or an alert window's buttons.
template <typename ChildType> ChildType* firstChildOfType(const juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* found = dynamic_cast<ChildType*>(child))
            return found;
    return nullptr;
}
