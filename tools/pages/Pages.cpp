// Renders the editor as it starts without a device, one PNG per page (main.png, eq.png,
// rotary.png, system.png), so that the places, texts and images of its controls can be
// reviewed. Given a model id (0, 1 or 2), the editor first takes that model's status as a device
// of the model sends it, and shows the pages under the model's layout (model1-main.png, ...).
// Needs a display: run it under xvfb-run.
//
//   xvfb-run -a build/tools/gyrolab_pages DIR [MODEL]

#include "core/DeviceProtocol.h"
#include "core/DeviceReplies.h"
#include "editor/MainComponent.h"
#include "tools/common/ToolSupport.h"

#include <cstdlib>
#include <iostream>

namespace
{
// No MIDI ports at all, so the editor stays in its demo state whatever this machine has.
class NoMidiPorts final : public core::MidiPortSystem
{
public:
    juce::Array<juce::MidiDeviceInfo> listInputs() override { return {}; }
    juce::Array<juce::MidiDeviceInfo> listOutputs() override { return {}; }
    std::unique_ptr<core::MidiInputPort> openInput(const juce::String&,
                                                   juce::MidiInputCallback&) override
    {
        return nullptr;
    }
    std::unique_ptr<core::MidiOutputPort> openOutput(const juce::String&) override
    {
        return nullptr;
    }
};

// The editor reads and writes its settings under HOME: a temporary one keeps the user's own
// settings out of reach.
class TemporaryHome final
{
public:
    TemporaryHome()
    {
        folder.getFile().createDirectory();
        ::setenv("HOME", folder.getFile().getFullPathName().toRawUTF8(), 1);
    }
    ~TemporaryHome() { folder.getFile().deleteRecursively(); }

private:
    juce::TemporaryFile folder{juce::String(), juce::TemporaryFile::useHiddenFile};
};

struct PageFile
{
    Page page;
    const char* name;
};
constexpr PageFile pageFiles[] = {{mainPage, "main.png"},
                                  {eqPage, "eq.png"},
                                  {rotaryPage, "rotary.png"},
                                  {systemPage, "system.png"}};

// The status a device of the model sends (firmware 1.10, in its program), handed to the editor
// as its input would, and the layout message it posts handled.
void showModel(MainComponent& editor, int model)
{
    const juce::uint8 status[] = {0xF0,
                                  core::manufacturerId,
                                  core::familyByte,
                                  core::replyStatus,
                                  1,
                                  0,
                                  static_cast<juce::uint8>(model),
                                  1,
                                  10,
                                  0,
                                  0xF7};
    editor.midiInputName = "Quorvane Tornelle 2 MIDI 1";
    editor.handleIncomingMidiMessage(nullptr, juce::MidiMessage(status, sizeof(status)));
    editor.stopTimer(linkTimeoutTimer);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
}
} // namespace

int main(int argc, char** argv)
{
    const juce::String modelArgument = argc == 3 ? argv[2] : "";
    const bool modelGiven = modelArgument.isNotEmpty();
    const int model = modelArgument.getIntValue();
    if (argc < 2 || argc > 3 ||
        (modelGiven && (!modelArgument.containsOnly("012") || modelArgument.length() != 1)))
    {
        std::cerr << "usage: gyrolab_pages DIR [MODEL], MODEL 0, 1 or 2\n";
        return 2;
    }

    tools::HeadlessFramework framework;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    if (!folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    TemporaryHome home;
    int failures = 0;
    {
        MainComponent editor(std::make_unique<NoMidiPorts>(), createNativeFileDialogs());
        // The editor's window is its parent; the choice boxes lay their text out again when
        // they are placed in it.
        juce::Component window;
        window.setSize(editor.getWidth(), editor.getHeight());
        window.addAndMakeVisible(editor);
        if (modelGiven)
            showModel(editor, model);

        for (const auto& p : pageFiles)
        {
            // As the user switches pages: through the page button.
            editor.menuButtons[p.page].setToggleState(true, juce::sendNotification);

            juce::Image picture(juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
            {
                juce::Graphics g(picture);
                // The panel's own grey stands behind whatever the editor leaves unpainted.
                g.fillAll(juce::Colour(0xff282828));
                g.drawImageAt(editor.createComponentSnapshot(editor.getLocalBounds(), true, 1.0f),
                              0, 0);
            }

            const auto file = folder.getChildFile(
                (modelGiven ? "model" + juce::String(model) + "-" : juce::String()) + p.name);
            if (tools::writePng(picture, file))
                std::cout << file.getFullPathName() << "\n";
            else
            {
                std::cerr << "cannot write " << file.getFullPathName() << "\n";
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
