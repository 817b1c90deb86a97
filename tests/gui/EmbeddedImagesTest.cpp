/*
 * Checks the images the editor embeds, the menu images the editor holds, and how image buttons
 * built from them look. The table gives each name with the size its control relies on and whether
 * it has see-through pixels. Lookups through embeddedImage are checked three ways: for decoding,
 * for sharing one decoded image per name, and for giving a null image on unknown names. A live
 * editor on virtual ports is used to check that its menu images are those same shared images in
 * page and state order. Buttons get their off and on images through setUpButton and are drawn to a
 * snapshot, and one probe pixel is compared before and after toggling.
 */
#include "editor/EmbeddedImages.h"
#include "tests/gui/support/EditorOnVirtualPorts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace
{
// One expected image: the name passed to embeddedImage and the pixel size its control is laid out
// for.
struct ImageRow
{
    const char* name;
    int width;
    int height;
    bool transparent; // a see-through background or corners; otherwise every pixel is opaque
};

// Every image the editor embeds, with the size its controls rely on.
const ImageRow imageTable[] = {
    {"panel_bg", 1024, 637, false},        {"logo", 250, 88, false},
    {"menu_main_off", 96, 78, false},      {"menu_main_ovr", 96, 78, false},
    {"menu_main_on", 96, 78, false},       {"menu_eq_off", 96, 78, false},
    {"menu_eq_ovr", 96, 78, false},        {"menu_eq_on", 96, 78, false},
    {"menu_rotary_off", 96, 78, false},    {"menu_rotary_ovr", 96, 78, false},
    {"menu_rotary_on", 96, 78, false},     {"menu_sys_off", 96, 78, false},
    {"menu_sys_ovr", 96, 78, false},       {"menu_sys_on", 96, 78, false},
    {"button_connect_off", 79, 27, false}, {"button_connect_on", 79, 27, false},
    {"connected_off", 35, 18, true},       {"connected_on", 35, 18, true},
    {"button_load_off", 76, 38, false},    {"button_load_on", 76, 38, false},
    {"button_save_off", 76, 38, false},    {"button_save_on", 76, 38, false},
    {"button_store_off", 76, 38, false},   {"button_store_on", 76, 38, false},
    {"button_update_off", 76, 38, false},  {"button_update_on", 76, 38, false},
    {"button_center_off", 82, 42, true},   {"button_center_on", 82, 42, true},
    {"button_halvorn_off", 82, 42, true},  {"button_halvorn_on", 82, 42, true},
    {"button_manual_off", 82, 42, true},   {"button_manual_on", 82, 42, true},
    {"button_24dB", 55, 42, true},         {"button_12dB", 55, 42, true},
    {"bell_filter", 34, 24, true},         {"shelfH_filter", 34, 24, true},
};

// Reads every pixel through a read-only BitmapData and returns at the first whose alpha is below
// full; an image with no pixels counts as opaque.
bool everyPixelOpaque(const juce::Image& image)
{
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (pixels.getPixelColour(x, y).getAlpha() != 0xff)
                return false;
    return true;
}

TEST(EmbeddedImages, EveryImageDecodesAtItsSizeWithTransparencyWhereItHasIt)
{
    for (const auto& row : imageTable)
    {
        SCOPED_TRACE(row.name);
        const auto image = embeddedImage(row.name);
        // ASSERT ends the whole test at the first image that fails to decode, so sizes are never
        // read from a null image.
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getWidth(), row.width);
        EXPECT_EQ(image.getHeight(), row.height);

        if (row.transparent)
        {
            EXPECT_TRUE(image.hasAlphaChannel());
            // The top-left corner is background (or a rounded-off corner) in each of them.
            EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0);
        }
        else
        {
            // Images drawn over the window's black must cover their whole rectangle.
            EXPECT_TRUE(everyPixelOpaque(image));
        }
    }
}

TEST(EmbeddedImages, ANameIsDecodedOnceAndAnUnknownNameGivesANullImage)
{
    // juce::Image compares equal only when both share the same pixel data.
    EXPECT_EQ(embeddedImage("logo"), embeddedImage("logo"));
    // Different names must give different pixel data, so the equality above cannot hold for just
    // any two images.
    EXPECT_NE(embeddedImage("button_load_off"), embeddedImage("button_load_on"));

    EXPECT_TRUE(embeddedImage("no_such_image").isNull());
    // Names match exactly: a file extension or an empty name finds nothing.
    EXPECT_TRUE(embeddedImage("logo.png").isNull());
    EXPECT_TRUE(embeddedImage("").isNull());
}

TEST(EmbeddedImages, TheEditorHoldsTheMenuImagesPageByPageOffOverOn)
{
    EditorOnVirtualPorts ports;
    const auto& editor = ports.startEditor();

    const char* pages[] = {"main", "eq", "rotary", "sys"};
    const char* states[] = {"off", "ovr", "on"};
    // Page-major order, index 3 * page + state: "menu_eq_on" is page 1, state 2, so menuImages[5].
    for (int page = 0; page < 4; ++page)
        for (int state = 0; state < 3; ++state)
        {
            const auto name = juce::String("menu_") + pages[page] + "_" + states[state];
            SCOPED_TRACE(name);
            EXPECT_TRUE(editor.menuImages[3 * page + state].isValid());
            EXPECT_EQ(editor.menuImages[3 * page + state], embeddedImage(name.toRawUTF8()));
        }
}

// What a button shows, as the window would draw it.
juce::Colour pixelShown(juce::ImageButton& button, int x, int y)
{
    // Renders the button into a fresh image at scale 1, so the pixel comes from the image the
    // button chose for its current state.
    return button.createComponentSnapshot(button.getLocalBounds(), true, 1.0f).getPixelAt(x, y);
}

bool isRed(juce::Colour c)
{
    return c.getRed() >= 0xb0 && c.getGreen() <= 0x30 && c.getBlue() <= 0x30;
}

bool isLightGrey(juce::Colour c)
{
    // All three channels must be equal, a neutral grey, and within the 0xc0 to 0xe0 band.
    return c.getRed() >= 0xc0 && c.getRed() <= 0xe0 && c.getGreen() == c.getRed() &&
           c.getBlue() == c.getRed();
}

bool isGrey(juce::Colour c, juce::uint8 level)
{
    // Each channel may differ from level by at most 2: for level 0x2e a channel passes from 0x2c
    // to 0x30.
    auto near = [level](juce::uint8 v) { return std::abs((int)v - (int)level) <= 2; };
    return near(c.getRed()) && near(c.getGreen()) && near(c.getBlue());
}

void setUpButton(juce::ImageButton& button, const char* normal, const char* down)
{
    const auto off = embeddedImage(normal);
    const auto on = embeddedImage(down);
    const juce::Colour noOverlay(0x00000000);
    // Normal and over states both show the off image and the down state the on image, all fully
    // opaque with a transparent overlay. The first argument resizes the button to the image, which
    // the width and height checks rely on.
    button.setImages(true, false, false, off, 1.0f, noOverlay, off, 1.0f, noOverlay, on, 1.0f,
                     noOverlay, 0.0f);
}

TEST(EmbeddedImages, ImageButtonsShowTheirOffAndOnColours)
{
    struct Case
    {
        const char* normal;
        const char* down;
        int width, height;
        juce::Point<int> probe; // a pixel of the face, clear of the word
        std::function<bool(juce::Colour)> offLooks, onLooks;
    };
    // The dB case runs the other way round: its normal image is expected red and its down image
    // light grey.
    const Case cases[] = {
        {"button_load_off",
         "button_load_on",
         76,
         38,
         {6, 30},
         [](juce::Colour c) { return isGrey(c, 0x2e); },
         [](juce::Colour c) { return isGrey(c, 0x3c); }},
        {"button_store_off",
         "button_store_on",
         76,
         38,
         {6, 30},
         [](juce::Colour c) { return c == juce::Colour(0xff774848); },
         isRed},
        {"button_center_off", "button_center_on", 82, 42, {8, 21}, isLightGrey, isRed},
        {"button_manual_off", "button_manual_on", 82, 42, {8, 21}, isLightGrey, isRed},
        {"button_24dB", "button_12dB", 55, 42, {6, 21}, isRed, isLightGrey},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.normal);
        juce::ImageButton button;
        setUpButton(button, c.normal, c.down);
        button.setClickingTogglesState(true);
        EXPECT_EQ(button.getWidth(), c.width);
        EXPECT_EQ(button.getHeight(), c.height);

        const auto off = pixelShown(button, c.probe.x, c.probe.y);
        EXPECT_TRUE(c.offLooks(off)) << off.toDisplayString(false);

        // ImageButton draws its down image while its toggle state is on, so this switches the
        // probe to the on image without a click.
        button.setToggleState(true, juce::dontSendNotification);
        const auto on = pixelShown(button, c.probe.x, c.probe.y);
        EXPECT_TRUE(c.onLooks(on)) << on.toDisplayString(false);
    }
}
} // namespace
