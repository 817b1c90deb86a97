/*
 * Checks that, with the program's look-and-feel installed as the default, a font asking for Arial
 * resolves to an installed Liberation Sans face in the matching style on a system without Arial,
 * whether it asks by name or as the default sans-serif, and that other installed names pass
 * through unchanged.
 */
#include "controls/Typefaces.h"

#include <gtest/gtest.h>

namespace
{
// Installs the program's default look-and-feel for one test, as the application does.
class DefaultTypefaces : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        lookAndFeel.setDefaultSansSerifTypefaceName("Arial");
        // The cache is cleared after the name is set, so no face resolved under an earlier default
        // is reused by the cases.
        juce::Typeface::clearTypefaceCache();
    }
    void TearDown() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        // Cleared again so that faces resolved through this fixture's look-and-feel are not reused
        // by later tests once it is uninstalled.
        juce::Typeface::clearTypefaceCache();
    }

    TypefaceLookAndFeel lookAndFeel;
};
} // namespace

TEST_F(DefaultTypefaces, ArialAndTheDefaultSansSerifResolveToAnInstalledFace)
{
    // With Arial really installed, the name would resolve to Arial itself and the expectations
    // below could not hold.
    if (juce::Font::findAllTypefaceNames().contains("Arial"))
        GTEST_SKIP() << "Arial itself is installed";

    struct Case
    {
        juce::Font font;
        const char* style;
    };
    const Case cases[] = {
        {juce::Font("Arial", 20.0f, juce::Font::plain), "Regular"},
        {juce::Font("Arial", 20.0f, juce::Font::bold), "Bold"},
        {juce::Font(20.0f), "Regular"}, // the default sans-serif, set to Arial
        {juce::Font(20.0f, juce::Font::bold), "Bold"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.font.toString());
        auto typeface = c.font.getTypefacePtr();
        ASSERT_NE(typeface, nullptr);
        EXPECT_EQ(typeface->getName(), "Liberation Sans");
        EXPECT_EQ(typeface->getStyle(), c.style);
        // A real face measures text; a face-less one measures nothing.
        EXPECT_GT(c.font.getStringWidthFloat("Gyrolab"), 40.0f);
    }
}

TEST_F(DefaultTypefaces, OtherNamesAreLeftAlone)
{
    EXPECT_EQ(installedTypefaceName("DejaVu Sans"), "DejaVu Sans");
    EXPECT_EQ(juce::Font("DejaVu Sans", 12.0f, juce::Font::plain).getTypefacePtr()->getName(),
              "DejaVu Sans");
}
