// Renders the editor as it starts without a device, one PNG per page (main.png, eq.png,
// rotary.png, system.png), so that the places, texts and images of its controls can be
// reviewed. Needs a display: run it under xvfb-run.
//
//   xvfb-run -a build/tools/gyrolab_pages DIR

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
    juce::StringArray getInputNames() override { return {}; }
    juce::StringArray getOutputNames() override { return {}; }
    std::unique_ptr<core::MidiInputPort> openInput(int, juce::MidiInputCallback&) override
    {
        return nullptr;
    }
    std::unique_ptr<core::MidiOutputPort> openOutput(int) override { return nullptr; }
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
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: gyrolab_pages DIR\n";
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

            const auto file = folder.getChildFile(p.name);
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
