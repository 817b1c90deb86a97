#pragma once

#include "editor/MainComponent.h"
#include "tests/gui/support/ScriptedFileDialogs.h"
#include "tests/support/Bytes.h"
#include "tests/support/TestHelpers.h"
#include "tests/support/VirtualMidi.h"

#include <memory>
#include <vector>

// The one way tests build an editor: in a temporary home, on the ports of a virtual MIDI bus,
// with scripted file dialogs. A fixture mixes it in next to its GoogleTest base. Unless a test
// of what runs on the input thread asks for the bus's own thread, the bus delivers on demand.
class EditorOnVirtualPorts
{
public:
    explicit EditorOnVirtualPorts(
        VirtualMidiBus::Delivery delivery = VirtualMidiBus::Delivery::onDemand);
    virtual ~EditorOnVirtualPorts();

    // Builds the editor, after stopping the one that runs: it reads its settings from the home
    // and looks for the device among the bus's ports.
    MainComponent& startEditor();
    // Destroys the editor, which writes its settings and closes its ports, then ends whatever
    // alert it left open.
    void stopEditor();

    // Gives the editor a recording output of its own, as if connected, and reads back what the
    // editor sent there.
    void openOutput();
    std::vector<Bytes> sent() const;
    void clearSent();
    // Calls the receiver with each message the editor sends there, on the sending thread,
    // before the send returns.
    void whenSent(VirtualMidiBus::Receiver receiver);

    ScopedTemporaryHome home;
    std::shared_ptr<VirtualMidiBus> bus;
    std::shared_ptr<ScriptedFileDialogs::Script> dialogs =
        std::make_shared<ScriptedFileDialogs::Script>();
    std::unique_ptr<MainComponent> editor;

private:
    const juce::String recordingOutput{"Recording Out"};
    std::unique_ptr<core::MidiPortSystem> ports;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditorOnVirtualPorts)
};

// The text in a knob's value box.
juce::String shownText(const juce::Slider& knob);

// The editor's page of that number, or for -1 the editor itself (the header's parent).
juce::Component& pageOrHeader(MainComponent& editor, int page);
