// Renders the embedded images as the editor shows them, on its black header and panel
// background, into one PNG to look at after changing the artwork.
//
// From the repository's root, after a build:
//     xvfb-run -a build/tools/gyrolab_contact_sheet contact-sheet.png
//
// The header row stands where the editor puts it (logo, page tabs with MAIN pressed, the connect
// button pressed, the lit LED, the action buttons); below it every image is laid out in its off and
// on states, the keys a second time over the brown floor of the panel.

#include "editor/EmbeddedImages.h"
#include "tools/common/ToolSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <memory>
#include <vector>

namespace
{
class Sheet final : public juce::Component
{
public:
    Sheet()
    {
        setSize(1024, 715);

        const char* pages[] = {"main", "eq", "rotary", "sys"};
        for (int i = 0; i < 4; ++i)
        {
            const juce::String base = juce::String("menu_") + pages[i];
            auto& tab = addButton(base + "_off", base + "_ovr", base + "_on", 250 + 96 * i, 0);
            tab.setToggleState(i == 0, juce::dontSendNotification);
        }
        addButton("button_connect_off", "button_connect_off", "button_connect_on", 892, 9)
            .setToggleState(true, juce::dontSendNotification);
        addImage("connected_on", 975, 14);

        const char* actions[] = {"load", "save", "store", "update"};
        const int actionX[] = {305, 386, 467, 892};
        for (int i = 0; i < 4; ++i)
        {
            const juce::String base = juce::String("button_") + actions[i];
            addImage(base + "_off", actionX[i], 95);
            addImage(base + "_on", 40 + 90 * (i % 2), 190 + 48 * (i / 2));
            addImage(base + "_off", 40 + 90 * (i % 2), 290 + 48 * (i / 2));
        }

        // Every menu tab image: columns are the pages, rows off, over and on.
        const char* states[] = {"off", "ovr", "on"};
        for (int state = 0; state < 3; ++state)
            for (int page = 0; page < 4; ++page)
                addImage(juce::String("menu_") + pages[page] + "_" + states[state],
                         240 + 100 * page, 170 + 82 * state);

        const char* keys[][2] = {{"button_center_off", "button_center_on"},
                                 {"button_halvorn_off", "button_halvorn_on"},
                                 {"button_manual_off", "button_manual_on"},
                                 {"button_24dB", "button_12dB"}};
        for (int k = 0; k < 4; ++k)
            for (int s = 0; s < 2; ++s)
            {
                addImage(keys[k][s], 660 + 92 * s, 170 + 52 * k);
                addImage(keys[k][s], 40 + 184 * k + 92 * s, 610);
            }

        addImage("button_connect_off", 870, 170);
        addImage("button_connect_on", 870, 205);
        addImage("connected_off", 960, 175);
        addImage("connected_on", 960, 210);

        // An EQ band's title and filter icon, placed as the EQ page places them.
        for (int band = 0; band < 2; ++band)
        {
            auto label = std::make_unique<juce::Label>();
            label->setText(band == 0 ? "EQ1" : "EQ4", juce::dontSendNotification);
            label->setFont(juce::Font(20.0f));
            label->setColour(juce::Label::textColourId, juce::Colour(0xffd1d1d1));
            label->setJustificationType(juce::Justification::left);
            label->setBounds(870 + 10, 250 + 70 * band, 95, 60);
            addAndMakeVisible(*label);
            auto icon = std::make_unique<juce::ImageComponent>();
            icon->setImage(embeddedImage(band == 0 ? "bell_filter" : "shelfH_filter"),
                           juce::RectanglePlacement::doNotResize |
                               juce::RectanglePlacement::xRight);
            icon->setBounds(870, 250 + 70 * band, 85, 60);
            addAndMakeVisible(*icon);
            children.push_back(std::move(label));
            children.push_back(std::move(icon));
        }
    }

    void paint(juce::Graphics& g) override
    {
        g.fillAll(juce::Colours::black);
        g.drawImageAt(embeddedImage("panel_bg"), 0, 78);
        g.drawImageAt(embeddedImage("logo"), 0, 0);
    }

private:
    juce::ImageButton& addButton(const juce::String& normal, const juce::String& over,
                                 const juce::String& down, int x, int y)
    {
        auto button = std::make_unique<juce::ImageButton>();
        const juce::Colour noOverlay(0x00000000);
        button->setImages(true, false, false, embeddedImage(normal.toRawUTF8()), 1.0f, noOverlay,
                          embeddedImage(over.toRawUTF8()), 1.0f, noOverlay,
                          embeddedImage(down.toRawUTF8()), 1.0f, noOverlay, 0.0f);
        button->setClickingTogglesState(true);
        button->setTopLeftPosition(x, y);
        addAndMakeVisible(*button);
        auto& result = *button;
        children.push_back(std::move(button));
        return result;
    }

    void addImage(const juce::String& name, int x, int y)
    {
        auto image = embeddedImage(name.toRawUTF8());
        if (image.isNull())
            std::cerr << "not embedded: " << name << "\n";
        auto component = std::make_unique<juce::ImageComponent>();
        component->setImage(image, juce::RectanglePlacement::doNotResize);
        component->setBounds(x, y, image.getWidth(), image.getHeight());
        addAndMakeVisible(*component);
        children.push_back(std::move(component));
    }

    std::vector<std::unique_ptr<juce::Component>> children;
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: gyrolab_contact_sheet OUTPUT.png\n";
        return 2;
    }

    tools::HeadlessFramework framework;
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName("Liberation Sans");

    Sheet sheet;
    const auto image = sheet.createComponentSnapshot(sheet.getLocalBounds(), true, 1.0f);

    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    if (!tools::writePng(image, file))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
