/*
 * Builds and tears down the editor under test on a virtual MIDI bus, and gives it a recording
 * output whose traffic tests read back or intercept. The fixture keeps a port system of its own
 * for opening that output. Each editor gets a fresh port system from the bus and scripted file
 * dialogs that share the fixture's script.
 */
#include "tests/gui/support/EditorOnVirtualPorts.h"

#include "tests/gui/support/ChildSearch.h"

#include <gtest/gtest.h>

EditorOnVirtualPorts::EditorOnVirtualPorts(VirtualMidiBus::Delivery delivery)
    : bus(std::make_shared<VirtualMidiBus>(delivery)), ports(bus->createPortSystem())
{
}

EditorOnVirtualPorts::~EditorOnVirtualPorts()
{
    stopEditor();
}

MainComponent& EditorOnVirtualPorts::startEditor()
{
    // Stopping first means two editors never share the bus, and any alert the old editor left open
    // is ended.
    stopEditor();
    editor = std::make_unique<MainComponent>(bus->createPortSystem(),
                                             std::make_unique<ScriptedFileDialogs>(dialogs));
    return *editor;
}

void EditorOnVirtualPorts::stopEditor()
{
    editor.reset();
    // An asynchronous alert outlives the editor that showed it; a modal one left open by a
    // failed test must not wait for the next.
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    // Runs what the destruction and the cancelled modal states posted before anything else starts.
    handlePostedMessages();
}

void EditorOnVirtualPorts::openOutput()
{
    ASSERT_NE(editor, nullptr);
    // The output is added only once, so a second call reopens the same one.
    if (!bus->outputNames().contains(recordingOutput))
        bus->addOutput(recordingOutput);
    const auto outputs = ports->listOutputs();
    for (const auto& port : outputs)
        if (port.name == recordingOutput)
            editor->midiOutput = ports->openOutput(port.identifier);
    ASSERT_NE(editor->midiOutput, nullptr);
}

std::vector<Bytes> EditorOnVirtualPorts::sent() const
{
    return bytesOf(bus->sentTo(recordingOutput));
}

void EditorOnVirtualPorts::clearSent()
{
    bus->clearSent(recordingOutput);
}

void EditorOnVirtualPorts::whenSent(VirtualMidiBus::Receiver receiver)
{
    bus->setReceiver(recordingOutput, std::move(receiver));
}

juce::String shownText(const juce::Slider& knob)
{
    if (auto* box = firstChildOfType<juce::Label>(knob))
        return box->getText();
    return "(no text box)";
}

juce::Component& pageOrHeader(MainComponent& editor, int page)
{
    if (page < 0)
        return editor;
    return editor.pages[page];
}
