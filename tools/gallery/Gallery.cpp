// Renders the editor's custom controls in their states (enabled, disabled, a few values) onto
// the panel colours and writes the picture as a PNG, so that their look can be reviewed.
// Needs a display (alert windows are desktop windows): run it under xvfb-run.

#include "controls/CustomAlertWindow.h"
#include "controls/CustomComboBox.h"
#include "controls/CustomSlider.h"
#include "controls/NumericLabel.h"
#include "controls/Palette.h"
#include "editor/EditorLookAndFeel.h"
#include "tools/common/ToolSupport.h"

#include <iostream>

namespace
{
// The two backgrounds every control is drawn on, so its look can be compared on each; the grey
// also fills the band under the alerts.
const juce::Colour panelGrey(0xFF282828u);
const juce::Colour panelBlack(0xFF0C0C0Cu);

// None of these components is ever on screen: the snapshot paints the component, with its
// children, into an image at scale 1, and that image is then drawn at x, y.
void drawComponent(juce::Graphics& g, juce::Component& c, int x, int y)
{
    const auto image = c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
    // Images are drawn at the opacity of the current colour.
    g.setOpacity(1.0f);
    g.drawImageAt(image, x, y);
}

// Draws a 16-pixel-high line at 70% alpha. Callers put the caption at y and the control at y + 16,
// so the caption sits just above the control.
void caption(juce::Graphics& g, const juce::String& text, int x, int y, int width)
{
    g.setColour(palette::captionText.withAlpha(0.7f));
    g.setFont(juce::Font(13.0f));
    g.drawText(text, x, y, width, 16, juce::Justification::centredLeft);
}

// One knob as the editor sets it up, with the owner's value text.
void drawKnob(juce::Graphics& g, int x, int y, juce::uint32 fill, double value, bool enabled,
              const juce::String& text, const juce::String& label)
{
    // The knob is declared after its parent, so the knob is destroyed first, while the parent
    // still exists.
    juce::Component parent;
    parent.setBounds(0, 0, 95, 95);
    CustomSlider knob;
    parent.addAndMakeVisible(knob);
    knob.setBounds(0, 0, 95, 95);
    knob.setSliderStyle(juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle(juce::Slider::TextBoxBelow, true, 80, 20);
    // A range of 0 to 127 in steps of 1 holds every value the panel passes (0, 32, 64, 80, 96 and
    // 127).
    knob.setRange(0.0, 127.0, 1.0);
    knob.setColour(juce::Slider::textBoxTextColourId, palette::captionText);
    knob.setValue(value, juce::dontSendNotification);
    knob.setColour(juce::Slider::rotarySliderFillColourId, juce::Colour(fill));
    knob.setEnabled(enabled);
    // The text is set after setValue, so the box shows the text given here, such as "1.20 kHz",
    // rather than one built from the value.
    knob.setTextBoxText(text);
    drawComponent(g, knob, x, y + 16);
    caption(g, label, x, y, 110);
}

void drawComboBox(juce::Graphics& g, int x, int y, int width, int height, bool enabled,
                  juce::uint32 arrow, int selected, const juce::String& label)
{
    CustomComboBox box;
    // Only the 38-pixel-high preset selector gets the 25-point font; the 28-pixel boxes get 23.
    box.setComboFont(juce::Font(height >= 38 ? 25.0f : 23.0f));
    box.setBounds(0, 0, width, height);
    // The item ids start at 1, but setSelectedItemIndex takes a zero-based index: selected 2 shows
    // "Double Momentary".
    box.addItemList({"Single", "Double Toggle", "Double Momentary", "Double Latch"}, 1);
    box.setJustificationType(juce::Justification::left);
    box.setSelectedItemIndex(selected, juce::dontSendNotification);
    box.setColour(juce::ComboBox::textColourId, palette::captionText);
    box.setColour(juce::ComboBox::backgroundColourId, palette::choiceBoxBackground);
    box.setColour(juce::ComboBox::outlineColourId, palette::fieldOutline);
    box.setColour(juce::ComboBox::buttonColourId, palette::fieldOutline);
    // An arrow colour of 0x00000000 is fully transparent, which is how the preset selector hides
    // its arrow.
    box.setColour(juce::ComboBox::arrowColourId, juce::Colour(arrow));
    box.setEnabled(enabled);
    drawComponent(g, box, x, y + 16);
    caption(g, label, x, y, width);
}

void drawNumericField(juce::Graphics& g, int x, int y, double value, bool enabled,
                      const juce::String& label)
{
    NumericLabel field;
    field.setText("0 CC", juce::dontSendNotification);
    field.setFont(juce::Font(20.0f, juce::Font::plain));
    field.setBounds(0, 0, 242, 28);
    field.setColour(juce::Label::textColourId, palette::captionText);
    field.setJustificationType(juce::Justification::centred);
    field.setColour(juce::Label::outlineColourId, palette::fieldOutline);
    field.setEditable(true, false, false);
    field.setRange(0.0, 127.0, 1.0);
    field.setTextValueSuffix(" CC");
    field.setValue(value, juce::dontSendNotification);
    // Called once the range, suffix and value are all set, so the text it builds uses them.
    field.updateText();
    field.setEnabled(enabled);
    drawComponent(g, field, x, y + 16);
    caption(g, label, x, y, 242);
}

// An alert dressed as the editor's alert helper dresses it.
juce::Image renderAlert(const juce::String& title, const juce::String& message,
                        const juce::StringArray& buttons)
{
    // The window is built only to be snapshotted. Its bounds, and so the image size, are the ones
    // it has after the message and buttons are added.
    CustomAlertWindow window(title, {});
    window.setFont(juce::Font("Arial", 20.0f, juce::Font::plain));
    window.setEscapeKeyCancels(false);
    window.setColour(juce::AlertWindow::backgroundColourId, palette::alertBackground);
    window.setColour(juce::AlertWindow::textColourId, palette::alertText);
    window.setColour(juce::AlertWindow::outlineColourId, palette::alertOutline);
    window.getAlertLookAndFeel().setColour(juce::TextButton::textColourOffId,
                                           palette::alertButtonText);
    window.getAlertLookAndFeel().setColour(juce::TextButton::buttonColourId, palette::alertButton);
    window.setMessage(message);
    for (int i = 0; i < buttons.size(); ++i)
        window.addButton(buttons[i], i == 0 ? 1 : 0);
    return window.createComponentSnapshot(window.getLocalBounds(), true, 1.0f);
}

void drawPanel(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour,
               const juce::String& name)
{
    g.setColour(colour);
    g.fillRect(area);
    g.setColour(palette::captionText);
    g.setFont(juce::Font(20.0f, juce::Font::bold));
    g.drawText(name, area.getX() + 10, area.getY() + 6, 400, 24, juce::Justification::left);

    // Controls start 40 pixels down, clear of the 24-high title drawn 6 pixels below the top.
    const int left = area.getX() + 10;
    int y = area.getY() + 40;

    // Knobs: the six fill colours, values across the range, disabled, translucent fill.
    drawKnob(g, left, y, 0xF0FFFBE8u, 0, true, "0.0 dB", "other, 0");
    drawKnob(g, left + 110, y, 0xFFF0ECDBu, 32, true, "-12.0 dB", "level, 32");
    drawKnob(g, left + 220, y, 0xFF953AFDu, 64, true, "1.20 kHz", "frequency, 64");
    drawKnob(g, left + 330, y, 0xFF8D84FFu, 96, true, "0.70", "q factor, 96");
    drawKnob(g, left + 440, y, 0xFFB300B3u, 127, true, "6.8 Hz", "speed, 127");
    drawKnob(g, left + 550, y, 0xFF9C75EDu, 80, true, "2.4 s", "ramp, 80");
    drawKnob(g, left + 660, y, 0xFF953AFDu, 80, false, "400 Hz", "disabled, 80");
    drawKnob(g, left + 770, y, 0x40953AFDu, 80, true, "alpha 64", "fill alpha 64");
    drawKnob(g, left + 880, y, 0x40953AFDu, 80, false, "alpha 64", "disabled, alpha 64");

    // Choice boxes: the editor's sizes, enabled and disabled, the preset selector's hidden arrow.
    y += 130;
    // The knob block takes 16 + 95 = 111 pixels, so stepping down 130 leaves a gap before the
    // boxes.
    drawComboBox(g, left, y, 82, 28, true, 0xFFF0F0F0u, 0, "82 x 28");
    drawComboBox(g, left + 100, y, 242, 28, true, 0xFFF0F0F0u, 2, "242 x 28");
    drawComboBox(g, left + 360, y, 242, 28, false, 0xFFF0F0F0u, 1, "242 x 28 disabled");
    drawComboBox(g, left + 620, y, 285, 38, false, 0x00000000u, 3, "285 x 38 preset selector");

    // Numeric fields.
    y += 76;
    // The tallest box takes 16 + 38 = 54 pixels. The fields then end at 40 + 130 + 76 + 16 + 28 =
    // 290, inside the 320-high panel.
    drawNumericField(g, left, y, 0, true, "0");
    drawNumericField(g, left + 260, y, 64, true, "64");
    drawNumericField(g, left + 520, y, 127, false, "127 disabled");
}
} // namespace

int main(int argc, char** argv)
{
    // The framework must exist before any component is made, and it lives until main returns.
    tools::HeadlessFramework framework;

    // As the program does: Arial drawn with its stand-in, and the default sans-serif is Arial.
    EditorLookAndFeel look;
    look.installAsDefault("Arial");

    // A relative argument is resolved against the working directory. With no argument, the file is
    // gallery.png.
    const juce::File output(juce::File::getCurrentWorkingDirectory().getChildFile(
        argc > 1 ? juce::String(argv[1]) : juce::String("gallery.png")));

    const int width = 1010;
    const int panelHeight = 320;
    const auto alertOk = renderAlert("Connection Failed", "Device not found!", {"Ok"});
    const auto alertTwo = renderAlert("Release Version",
                                      "Do you want to upload the firmware release 1.05?\n"
                                      "Do not switch the device off while it loads.",
                                      {"Confirm", "Cancel"});
    // The band is as tall as the taller alert plus 60: 30 above the alerts for the caption, and
    // the rest below them.
    const int alertHeight = juce::jmax(alertOk.getHeight(), alertTwo.getHeight()) + 60;

    // The picture holds the two 320-high panels and the alert band below them. It starts cleared
    // to transparent, and every area is filled before anything is drawn on it.
    juce::Image picture(juce::Image::ARGB, width, 2 * panelHeight + alertHeight, true);
    {
        // The Graphics lives in an inner scope, so it is gone before the picture is written out.
        juce::Graphics g(picture);
        drawPanel(g, {0, 0, width, panelHeight}, panelGrey, "On 0x282828");
        drawPanel(g, {0, panelHeight, width, panelHeight}, panelBlack, "On near-black");

        const juce::Rectangle<int> alerts(0, 2 * panelHeight, width, alertHeight);
        g.setColour(panelGrey);
        g.fillRect(alerts);
        caption(g, "Alerts (translucent white over the panel)", 10, alerts.getY() + 6, 400);
        // The caption left the colour at 0.7 alpha, and images take the opacity of the current
        // colour.
        g.setOpacity(1.0f);
        g.drawImageAt(alertOk, 10, alerts.getY() + 30);
        // The second alert starts 10 pixels right of the first, which itself starts at 10.
        g.drawImageAt(alertTwo, 20 + alertOk.getWidth(), alerts.getY() + 30);
    }

    // A failed write makes main return 1. On success, the full path is printed to standard output.
    if (!tools::writePng(picture, output))
    {
        std::cerr << "could not write " << output.getFullPathName() << "\n";
        return 1;
    }
    std::cout << output.getFullPathName() << "\n";
    return 0;
}
