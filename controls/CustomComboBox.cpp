/*
 * Gives a combo box its own look-and-feel, which draws a rounded box with a small triangle and
 * sizes the label and popup items from two fonts the owner sets. The box owns that look-and-feel,
 * attaches it when built and detaches it before deleting it. showPopup shows a copy of the box's
 * menu with the selected item ticked, and reports any pick to listeners, even one that repeats the
 * selection.
 */
#include "controls/CustomComboBox.h"

#include <cmath>

std::array<juce::Point<float>, 3> CBLookAndFeel::getArrowCorners(int buttonX, int buttonY,
                                                                 int buttonW, int buttonH)
{
    const auto bx = static_cast<float>(buttonX - 5);
    const auto by = static_cast<float>(buttonY);
    const auto w = static_cast<float>(buttonW);
    const auto h = static_cast<float>(buttonH);
    // For a button area at (100, 0) sized 20 by 20, bx is 95 and the corners are (100, 7), (110,
    // 7) and (105, 13).
    return {{{bx + (w - 10.0f) / 2.0f, by + (h - 6.0f) / 2.0f},
             {bx + (w + 10.0f) / 2.0f, by + (h - 6.0f) / 2.0f},
             {bx + w / 2.0f, by + (h + 6.0f) / 2.0f}}};
}

juce::Font CBLookAndFeel::getPopupMenuFont()
{
    return popupFont;
}

void CBLookAndFeel::getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator,
                                              int standardMenuItemHeight, int& idealWidth,
                                              int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        // Separators are half the standard height, or 10 when that height is zero or less.
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }

    // The items take their size from the popup font alone; the box's own text height, which the
    // popup passes as the standard height, would shrink that font.
    idealHeight = juce::roundToInt(popupFont.getHeight() * 1.3f);
    // A 20 px popup font gives 26 px items; a text 60.3 px wide gives 61 plus twice 26, so 113 px.
    idealWidth = static_cast<int>(std::ceil(popupFont.getStringWidthFloat(text))) + 2 * idealHeight;
}

void CBLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int buttonX,
                                 int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    g.setColour(box.findColour(juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 3.0f);

    g.setColour(box.findColour(juce::ComboBox::outlineColourId));
    // The half-pixel inset and one pixel less keep the stroke inside the box; its thickness is
    // height / 16 in whole pixels, so 1 at 24 px and 2 at 32 px.
    g.drawRoundedRectangle(0.5f, 0.5f, static_cast<float>(juce::jmax(0, width - 1)),
                           static_cast<float>(juce::jmax(0, height - 1)), 3.0f,
                           static_cast<float>(height / 16));

    const auto corners = getArrowCorners(buttonX, buttonY, buttonW, buttonH);
    juce::Path arrow;
    arrow.addTriangle(corners[0], corners[1], corners[2]);

    auto arrowColour = box.findColour(juce::ComboBox::arrowColourId);
    // A disabled box keeps its arrow colour at 30 % of its alpha.
    if (!box.isEnabled())
        arrowColour = arrowColour.withMultipliedAlpha(0.3f);
    g.setColour(arrowColour);
    g.fillPath(arrow);
}

juce::Font CBLookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return comboFont;
}

void CBLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // The label starts 4 px in and ends height less 16 px short of the right edge: a 200 by 24 box
    // gives a label 188 by 22.
    label.setBounds(4, 1, box.getWidth() - box.getHeight() + 12, box.getHeight() - 2);
    label.setFont(getComboBoxFont(box));
}

CustomComboBox::CustomComboBox()
    : juce::ComboBox(juce::String()), lookAndFeel(std::make_unique<CBLookAndFeel>())
{
    setLookAndFeel(lookAndFeel.get());
}

CustomComboBox::~CustomComboBox()
{
    // Detaching first keeps the box from holding a look-and-feel that is about to be deleted.
    setLookAndFeel(nullptr);
    // The pointer reads as empty before the look-and-feel goes.
    auto* doomed = lookAndFeel.release();
    delete doomed;
}

// Empty, so gaining focus does nothing the base class would do.
void CustomComboBox::focusGained(juce::Component::FocusChangeType) {}

void CustomComboBox::showPopup()
{
    // A copy, so the ticks and the placeholder item change only this popup, not the box's own
    // menu.
    auto menu = *getRootMenu();
    if (menu.getNumItems() > 0)
    {
        const auto selectedId = getSelectedId();
        // Searching recursively ticks items in submenus too; items with ID 0 keep their tick
        // state.
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
            if (auto& item = it.getItem(); item.itemID != 0)
                item.isTicked = item.itemID == selectedId;
    }
    else
    {
        menu.addItem(1, getTextWhenNoChoicesAvailable(), false, false);
    }

    // The options place the popup from the box's text label, its one child label.
    juce::Label* text = nullptr;
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
            text = label;
    jassert(text != nullptr);

    auto& lf = getLookAndFeel();
    // The popup draws with the box's look-and-feel, so the popup font and item sizes above apply.
    menu.setLookAndFeel(&lf);
    menu.showMenuAsync(lf.getOptionsForComboBoxPopupMenu(*this, *text),
                       juce::ModalCallbackFunction::forComponent(
                           +[](int result, CustomComboBox* box)
                           {
                               // forComponent passes null when the box was deleted while the menu
                               // was open.
                               if (box == nullptr)
                                   return;
                               box->hidePopup();
                               // 0 means the menu closed without a pick.
                               if (result == 0)
                                   return;
                               // The framework tells its listeners only of a change of
                               // selection; stepping off the item first makes the same pick
                               // one.
                               if (result == box->getSelectedId())
                                   box->setSelectedId(0, juce::dontSendNotification);
                               // With no notification argument, listeners hear of the change
                               // asynchronously.
                               box->setSelectedId(result);
                           },
                           this));
}

void CustomComboBox::setComboFont(const juce::Font& font)
{
    lookAndFeel->setComboFont(font);
}

void CustomComboBox::setPopupFont(const juce::Font& font)
{
    lookAndFeel->setPopupFont(font);
}
