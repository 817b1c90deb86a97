/*
 * Lists every image the generator writes, each as a recipe pairing a file name and pixel size with
 * a lambda that calls one of the private drawing helpers here or an icon drawer from Icons.cpp.
 * allImages builds the list and the generator runs each lambda later, on a cleared image of the
 * recipe's size. The lambdas hold the Typefaces by reference, so the returned recipes can only be
 * drawn while that object lives. Menu tabs are referenced from the file-scope table, while action
 * rows are copied into their lambdas.
 */
#include "tools/artwork/Artwork.h"

#include <cmath>

namespace art
{
namespace
{
juce::Colour lerp(juce::Colour from, juce::Colour to, float t)
{
    return from.interpolatedWith(to, t);
}

// The page background: a flat header band, a light line, a dark gradient and a warm brown floor.
// Each row is filled with its own exact colour, so the steps are the same on every run.
void drawPanel(juce::Graphics& g)
{
    // Fills rows first to last inclusive, blending from one colour at the first row to the other
    // at the last. A single-row range uses t of 0, so it never divides by zero. For rows 70 to 71,
    // row 70 gets t 0 and row 71 gets t 1.
    auto rows = [&g](int first, int last, juce::Colour from, juce::Colour to)
    {
        for (int y = first; y <= last; ++y)
        {
            const float t = last == first ? 0.0f : (float)(y - first) / (float)(last - first);
            g.setColour(lerp(from, to, t));
            g.fillRect(0, y, 1024, 1);
        }
    };
    // The four bands cover rows 0 to 636 across the full 1024 width, exactly the 1024x637 panel_bg
    // recipe, so a change of that size needs these numbers changed too.
    rows(0, 69, colours::band, colours::band);
    rows(70, 71, colours::line, colours::line);
    rows(72, 499, juce::Colour(0xff242424), juce::Colour(0xff0b0b0b));
    rows(500, 636, juce::Colour(0xff110b06), juce::Colour(0xff393128));
}

void drawLogo(juce::Graphics& g, const Typefaces& tf)
{
    g.fillAll(colours::black);
    drawRotorEmblem(g, {6.0f, 10.0f, 70.0f, 68.0f});

    // The script's capitals are swash letters, taller than its body: size it by its full height.
    juce::GlyphArrangement first, second;
    // The y values are baselines: Gyro sits on row 44 to the right of the emblem, and lab is
    // stepped down to row 78 and further right.
    first.addLineOfText(juce::Font(tf.script).withHeight(46.0f), "Gyro", 84.0f, 44.0f);
    second.addLineOfText(juce::Font(tf.script).withHeight(46.0f), "lab", 142.0f, 78.0f);
    g.setColour(colours::white);
    first.draw(g);
    second.draw(g);
}

// name goes into the file name; word is the label drawn under the icon.
struct MenuTab
{
    const char* name;
    const char* word;
    MenuIcon icon;
};

const MenuTab menuTabs[] = {{"main", "MAIN", MenuIcon::waveform},
                            {"eq", "EQ", MenuIcon::sliders},
                            {"rotary", "ROTARY", MenuIcon::drum},
                            {"sys", "SYSTEM", MenuIcon::gear}};

enum class TabState
{
    off,
    over,
    on
};

void drawMenuTab(juce::Graphics& g, const Typefaces& tf, const MenuTab& tab, TabState state)
{
    // Only off uses black, while over and on share the header band colour, and only on turns the
    // icon violet. The background is passed to the icon as well, so the gaps the sliders and drum
    // cut around their parts match the tab's fill.
    const auto background = state == TabState::off ? colours::black : colours::band;
    const auto iconColour = state == TabState::on ? colours::violet : colours::iconGrey;
    g.fillAll(background);
    drawMenuIcon(g, tab.icon, {48.0f, 29.0f}, iconColour, background);
    drawCentredText(g, tab.word, fontWithCapHeight(tf.sansBold, 9.0f, 0.08f), 48.0f, 62.0f,
                    colours::white);
}

void drawConnect(juce::Graphics& g, const Typefaces& tf, juce::Colour colour)
{
    g.fillAll(colours::black);
    g.setColour(colour);
    // The half-pixel inset puts the one-pixel frame on whole pixels inside the 79x27 image, and
    // 39.5 is that image's horizontal centre.
    g.drawRoundedRectangle(0.5f, 0.5f, 78.0f, 26.0f, 4.0f, 1.0f);
    drawCentredText(g, "CONNECT", fontWithCapHeight(tf.sansBold, 9.0f, 0.08f), 39.5f, 18.0f,
                    colour);
}

// A flat panel button: the word on a fill inside a thin frame, its corners in the colour of the
// header band it sits on.
void drawActionButton(juce::Graphics& g, const Typefaces& tf, const juce::String& word,
                      juce::Colour fill, juce::Colour frame)
{
    // At a half-pixel offset, the 75x37 box keeps the frame's one-pixel line inside the 76x38
    // image, and the band fill shows only outside its rounded corners.
    const juce::Rectangle<float> box(0.5f, 0.5f, 75.0f, 37.0f);
    g.fillAll(colours::band);
    g.setColour(fill);
    g.fillRoundedRectangle(box, 3.0f);
    // A faint sheen on the upper half gives the flat face a little depth.
    g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(0.07f), 0.0f, 1.0f,
                                           juce::Colours::white.withAlpha(0.0f), 0.0f, 19.0f,
                                           false));
    g.fillRoundedRectangle(box.reduced(1.0f), 2.0f);
    g.setColour(frame);
    g.drawRoundedRectangle(box, 3.0f, 1.0f);
    drawCentredText(g, word, fontWithCapHeight(tf.sansBold, 10.0f, 0.1f), 38.0f, 24.0f,
                    colours::labelWhite);
}

// A raised key with rounded corners on a transparent background: a body that runs from the
// lighter colour at the top to the darker at the bottom, a thin edge, a highlight along the top
// and a soft shadow below.
void drawKey(juce::Graphics& g, const Typefaces& tf, int width, const juce::String& word,
             juce::Colour top, juce::Colour bottom, juce::Colour edge, juce::Colour text)
{
    const float w = (float)width;
    const juce::Rectangle<float> body(1.0f, 1.0f, w - 2.0f, 39.0f);
    const float corner = 6.0f;

    g.setColour(juce::Colours::black.withAlpha(0.45f));
    // The shadow is shifted down 1.5 and grown by 0.5, so its bottom lands at 1 + 39 + 1.5 + 0.5 =
    // 42, the full height of the key images; a taller body would be cut off.
    g.fillRoundedRectangle(body.translated(0.0f, 1.5f).expanded(0.5f), corner + 0.5f);

    setVerticalGradient(g, top, body.getY(), bottom, body.getBottom());
    g.fillRoundedRectangle(body, corner);

    g.setColour(juce::Colours::white.withAlpha(0.45f));
    // The highlight stops a corner radius short of each side so it stays on the straight part of
    // the top edge.
    g.drawLine(body.getX() + corner, body.getY() + 1.0f, body.getRight() - corner,
               body.getY() + 1.0f, 1.0f);

    g.setColour(edge);
    // Reduced by half a pixel so the one-pixel edge lies inside the body instead of straddling its
    // outline.
    g.drawRoundedRectangle(body.reduced(0.5f), corner - 0.5f, 1.0f);

    drawCentredText(g, word, fontWithCapHeight(tf.sansBold, 10.0f, 0.06f), w * 0.5f, 25.0f, text);
}

const juce::Colour keyGreyTop{0xffdddddd}, keyGreyBottom{0xffc6c6c6}, keyGreyEdge{0xff7c7c7c};
const juce::Colour keyRedTop{0xffd11919}, keyRedBottom{0xffbc1616}, keyRedEdge{0xff6e0c0c};
const juce::Colour keyBlackText{0xff111111};

void greyKey(juce::Graphics& g, const Typefaces& tf, int width, const juce::String& word)
{
    drawKey(g, tf, width, word, keyGreyTop, keyGreyBottom, keyGreyEdge, keyBlackText);
}

void redKey(juce::Graphics& g, const Typefaces& tf, int width, const juce::String& word)
{
    drawKey(g, tf, width, word, keyRedTop, keyRedBottom, keyRedEdge, colours::white);
}
} // namespace

std::vector<ImageRecipe> allImages(const Typefaces& tf)
{
    using G = juce::Graphics;
    std::vector<ImageRecipe> images;
    // The name and draw function are taken by value and moved into the recipe.
    auto add = [&images](juce::String name, int w, int h, bool opaque, std::function<void(G&)> draw)
    {
        images.push_back({std::move(name), w, h, opaque, std::move(draw)});
    };

    add("panel_bg", 1024, 637, true, drawPanel);
    add("logo", 250, 88, true, [&tf](G& g) { drawLogo(g, tf); });

    for (const auto& tab : menuTabs)
    {
        const juce::String base = juce::String("menu_") + tab.name;
        // Each tab yields three 96x78 images named menu_<name>_off, _ovr and _on. Capturing tab by
        // reference holds because menuTabs lives for the whole program.
        add(base + "_off", 96, 78, true,
            [&tf, &tab](G& g) { drawMenuTab(g, tf, tab, TabState::off); });
        add(base + "_ovr", 96, 78, true,
            [&tf, &tab](G& g) { drawMenuTab(g, tf, tab, TabState::over); });
        add(base + "_on", 96, 78, true,
            [&tf, &tab](G& g) { drawMenuTab(g, tf, tab, TabState::on); });
    }

    add("button_connect_off", 79, 27, true, [&tf](G& g) { drawConnect(g, tf, colours::iconGrey); });
    add("button_connect_on", 79, 27, true,
        [&tf](G& g) { drawConnect(g, tf, colours::connectRed); });

    // The rings keep an alpha channel and are drawn into an area the size of the image; only the
    // lit version adds a halo.
    add("connected_off", 35, 18, false,
        [](G& g) {
            drawLinkedRings(g, {35.0f, 18.0f}, colours::ledOff, false);
        });
    add("connected_on", 35, 18, false,
        [](G& g) {
            drawLinkedRings(g, {35.0f, 18.0f}, colours::ledOn, true);
        });

    const juce::Colour greyFill{0xff2e2e2e}, greyFillOn{0xff3c3c3c};
    const juce::Colour redFill{0xff774848}, redFillOn{0xffea0000}, redFrame{0xffc80000};
    struct Action
    {
        const char* name;
        const char* word;
        juce::Colour off, on, frame;
    };
    const Action actions[] = {{"load", "LOAD", greyFill, greyFillOn, colours::line},
                              {"save", "SAVE", greyFill, greyFillOn, colours::line},
                              {"store", "STORE", redFill, redFillOn, redFrame},
                              {"update", "UPDATE", redFill, redFillOn, redFrame}};
    for (const auto& a : actions)
    {
        const juce::String base = juce::String("button_") + a.name;
        add(base + "_off", 76, 38, true,
            [&tf, a](G& g) { drawActionButton(g, tf, a.word, a.off, a.frame); });
        add(base + "_on", 76, 38, true,
            [&tf, a](G& g) { drawActionButton(g, tf, a.word, a.on, a.frame); });
    }

    // Keys keep an alpha channel so their rounded corners and shadow blend with what lies behind.
    // The width passed must equal the recipe's width for the body to span the image.
    add("button_center_off", 82, 42, false, [&tf](G& g) { greyKey(g, tf, 82, "CENTER"); });
    add("button_center_on", 82, 42, false, [&tf](G& g) { redKey(g, tf, 82, "CENTER"); });
    add("button_halvorn_off", 82, 42, false, [&tf](G& g) { greyKey(g, tf, 82, "HALVORN"); });
    add("button_halvorn_on", 82, 42, false, [&tf](G& g) { redKey(g, tf, 82, "HALVORN"); });
    add("button_manual_off", 82, 42, false, [&tf](G& g) { greyKey(g, tf, 82, "PRESET"); });
    add("button_manual_on", 82, 42, false, [&tf](G& g) { redKey(g, tf, 82, "MANUAL"); });
    add("button_24dB", 55, 42, false, [&tf](G& g) { redKey(g, tf, 55, "24 dB"); });
    add("button_12dB", 55, 42, false, [&tf](G& g) { greyKey(g, tf, 55, "12 dB"); });

    add("bell_filter", 34, 24, false,
        [](G& g) {
            drawBellCurve(g, {2.0f, 3.0f, 30.0f, 17.0f}, colours::caption);
        });
    add("shelfH_filter", 34, 24, false,
        [](G& g) {
            drawHighShelfCurve(g, {2.0f, 5.0f, 30.0f, 14.0f}, colours::caption);
        });

    return images;
}

} // namespace art
