/*
 * Tests of the editor component started on virtual ports, and of the application's main window.
 * They check the starting size, pages and parameter bytes, and that showPage shows one page only.
 * They check what buildControls restores and what a repeated build must leave unchanged, including
 * the shown page and the change frames each control sends. They also check that keys the editor
 * does not use stay inside it, and which typeface a font resolves to. The fixture starts the
 * editor in its constructor, so every TEST_F begins with a fresh build.
 */
#include "app/Application.h"
#include "core/ParameterModel.h"
#include "tests/gui/support/EditorOnVirtualPorts.h"
#include "tests/support/DeviceFrames.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class MainComponentTest : public ::testing::Test, protected EditorOnVirtualPorts
{
protected:
    MainComponentTest() { startEditor(); }
};

// Each of the four pages fills the editor below a 78-pixel strip at the top, so 78 + 637 adds up
// to the editor's 715-pixel height.
TEST_F(MainComponentTest, StartsAt1024x715WithTheMainPageShown)
{
    EXPECT_EQ(editor->getWidth(), 1024);
    EXPECT_EQ(editor->getHeight(), 715);
    EXPECT_EQ(editor->currentPage, mainPage);

    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(editor->pages[i].getParentComponent(), editor.get());
        EXPECT_EQ(editor->pages[i].getBounds(), juce::Rectangle<int>(0, 78, 1024, 637));
        EXPECT_EQ(editor->pages[i].isVisible(), i == mainPage);
    }
}

TEST_F(MainComponentTest, ShowPageShowsExactlyThatPage)
{
    for (int shown : {rotaryPage, systemPage, eqPage, mainPage})
    {
        editor->showPage(shown);
        EXPECT_EQ(editor->currentPage, shown);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(editor->pages[i].isVisible(), i == shown) << "page " << i;
    }
}

TEST_F(MainComponentTest, EveryBuildRestoresTheFullLayoutAndThePresetDataVersion)
{
    // The preset data version is 3 from the start, and the build below must restore it after being
    // set to 1.
    EXPECT_EQ(editor->programParams[core::paramPresetVersion], 3);

    editor->rotarySimLayout = false;
    editor->drumModeLayout = false;
    editor->bassEnhancerLayout = false;
    editor->programParams[core::paramPresetVersion] = 1;
    editor->buildControls();

    EXPECT_TRUE(editor->rotarySimLayout);
    EXPECT_TRUE(editor->drumModeLayout);
    EXPECT_TRUE(editor->bassEnhancerLayout);
    EXPECT_EQ(editor->programParams[core::paramPresetVersion], 3);
}

TEST_F(MainComponentTest, StartsWithZeroedParameterBytes)
{
    for (int i = 0; i < core::programParamCount; ++i)
        if (i != core::paramPresetVersion)
            EXPECT_EQ(editor->programParams[i], 0) << i;
    // Every build starts in MANUAL mode.
    for (int i = 0; i < core::systemParamCount; ++i)
        EXPECT_EQ(editor->systemParams[i], i == core::sysManualMode ? 1 : 0) << i;
    EXPECT_EQ(editor->firmwareMajor, 0);
    EXPECT_EQ(editor->firmwareMinor, 0);
}

// What a build decides about every component inside the editor, in the order of the children.
std::vector<juce::String> describeTree(const juce::Component& c, const juce::String& path = "")
{
    juce::String line = path + " " + c.getBounds().toString() + (c.isVisible() ? " shown" : "") +
                        (c.isEnabled() ? " enabled" : "");
    if (auto* label = dynamic_cast<const juce::Label*>(&c))
        line << " \"" << label->getText() << "\"";
    if (auto* button = dynamic_cast<const juce::Button*>(&c))
        line << (button->getToggleState() ? " on" : " off");
    if (auto* box = dynamic_cast<const juce::ComboBox*>(&c))
        line << " item " << box->getSelectedItemIndex() << " of " << box->getNumItems();
    std::vector<juce::String> lines{line};
    for (int i = 0; i < c.getNumChildComponents(); ++i)
        for (auto& childLine : describeTree(*c.getChildComponent(i), path + "/" + juce::String(i)))
            lines.push_back(childLine);
    return lines;
}

TEST_F(MainComponentTest, ASecondBuildAddsNothingAndMovesNothing)
{
    const auto afterFirst = describeTree(*editor);
    editor->buildControls();
    EXPECT_EQ(describeTree(*editor), afterFirst);

    // Each control still reports one change once.
    openOutput();
    editor->buildControls();
    editor->centerButton.setToggleState(true, juce::sendNotification);
    editor->eqSlopeCombo.setSelectedItemIndex(1, juce::sendNotificationSync);
    editor->showPage(systemPage);
    editor->singleCcField.setValue(9, juce::sendNotification);
    EXPECT_EQ(sent(), (std::vector<Bytes>{frames::setParam(core::paramCenter, 1),
                                          frames::setParam(core::paramEqSlope, 1),
                                          frames::setSystemParam(5, 9)}));
}

TEST_F(MainComponentTest, ABuildKeepsThePageThatIsShown)
{
    editor->menuButtons[eqPage].setToggleState(true, juce::sendNotification);
    editor->buildControls();

    EXPECT_EQ(editor->currentPage, eqPage);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(editor->pages[i].isVisible(), i == eqPage) << i;
        EXPECT_EQ(editor->menuButtons[i].getToggleState(), i == eqPage) << i;
    }
}

// A key that no focused control inside the editor uses stops at the editor->
TEST_F(MainComponentTest, UnusedKeysDoNotReachTheWindow)
{
    // Counts the keys that reach the window. It returns false, so it never consumes a key itself.
    struct Recorder final : juce::KeyListener
    {
        bool keyPressed(const juce::KeyPress&, juce::Component*) override
        {
            ++count;
            return false;
        }
        int count = 0;
    };

    // The window is the editor's parent on the desktop, so a key press can start at its peer. Any
    // key the editor let through would reach windowKeys.
    juce::Component window;
    Recorder windowKeys;
    window.addKeyListener(&windowKeys);
    window.setSize(editor->getWidth(), editor->getHeight());
    window.addAndMakeVisible(*editor);
    window.addToDesktop(0);
    window.setVisible(true);

    juce::Component focusable;
    focusable.setWantsKeyboardFocus(true);
    focusable.setBounds(0, 0, 10, 10);
    // A focused child inside the editor makes the key press start from within the editor, as it
    // would when one of its controls has focus.
    editor->pages[mainPage].addAndMakeVisible(focusable);
    focusable.grabKeyboardFocus();
    ASSERT_TRUE(pumpUntil([&] { return focusable.hasKeyboardFocus(false); }));

    auto* peer = window.getPeer();
    ASSERT_NE(peer, nullptr);
    // The peer reports the key as handled while the window's listener saw none of it, which means
    // something inside the editor consumed it.
    EXPECT_TRUE(peer->handleKeyPress(juce::KeyPress('q')));
    EXPECT_EQ(windowKeys.count, 0);

    // Detaches everything added above, so the fixture's editor ends the test with no extra child
    // and no parent.
    editor->pages[mainPage].removeChildComponent(&focusable);
    window.removeChildComponent(editor.get());
    window.removeKeyListener(&windowKeys);
}

TEST(MainWindow, IsTitledFixedInSizeAndOffersOnlyMinimiseAndClose)
{
    ScopedTemporaryHome home;
    // A temporary home keeps the window from touching the real user folder.
    NewProjectApplication::MainWindow window("Gyrolab");

    EXPECT_EQ(window.getName(), "Gyrolab v1.02");
    EXPECT_TRUE(window.isUsingNativeTitleBar());
    EXPECT_FALSE(window.isResizable());
    const auto flags = window.getDesktopWindowStyleFlags();
    EXPECT_TRUE(flags & juce::ComponentPeer::windowHasTitleBar);
    EXPECT_TRUE(flags & juce::ComponentPeer::windowHasMinimiseButton);
    EXPECT_TRUE(flags & juce::ComponentPeer::windowHasCloseButton);
    EXPECT_FALSE(flags & juce::ComponentPeer::windowHasMaximiseButton);
    EXPECT_FALSE(flags & juce::ComponentPeer::windowIsResizable);
    ASSERT_NE(window.getContentComponent(), nullptr);
    EXPECT_EQ(window.getContentComponent()->getWidth(), 1024);
    EXPECT_EQ(window.getContentComponent()->getHeight(), 715);
    EXPECT_TRUE(window.isVisible());

    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // The window is expected to be centred horizontally on the primary display's usable area,
    // within 1 pixel.
    EXPECT_NEAR(window.getBounds().getCentreX(), area.getCentreX(), 1);
}
} // namespace

namespace
{
TEST_F(MainComponentTest, DrawsArialTextInAnInstalledArialOrItsMetricTwin)
{
    // The expected typeface is Arial when one is installed, and otherwise Liberation Sans, which
    // has the same metrics.
    const auto expected =
        juce::Font::findAllTypefaceNames().contains("Arial") ? "Arial" : "Liberation Sans";
    struct Case
    {
        juce::Font font;
        const char* style;
    };
    // These cases cover a font with no name and one named Arial, each in plain and bold. All of
    // them must resolve to the expected typeface, with the matching style.
    const Case cases[] = {{juce::Font(20.0f), "Regular"},
                          {juce::Font("Arial", 20.0f, juce::Font::plain), "Regular"},
                          {juce::Font("Arial", 20.0f, juce::Font::bold), "Bold"},
                          {juce::Font(20.0f, juce::Font::bold), "Bold"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.font.toString());
        auto typeface = c.font.getTypefacePtr();
        ASSERT_NE(typeface, nullptr);
        EXPECT_EQ(typeface->getName(), expected);
        EXPECT_EQ(typeface->getStyle(), c.style);
    }
}
} // namespace
