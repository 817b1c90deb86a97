/*
 * Tests applyStatusRules, which turns a device's status reply into internal messages to post and
 * updates the editor's flags and stored firmware version. Flags starts as a freshly connected
 * editor does, and apply binds those same atomics into StatusFlags. Atomics cannot be copied, so
 * every change the rules make shows up in these fields between calls. The cases cover the version
 * check on the first status, layout posts for each model, and how a device in its loader starts an
 * upload or asks for firmware.
 */
#include "core/StatusRules.h"
#include "core/InternalMessage.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>

namespace
{
using Posts = std::vector<core::PostedMessage>;

// The editor's flags as a freshly connected editor has them.
struct Flags
{
    std::atomic<bool> versionChecked{false};
    std::atomic<bool> rotarySimLayout{true};
    std::atomic<bool> drumModeLayout{true};
    std::atomic<bool> bassEnhancerLayout{true};
    std::atomic<bool> firmwarePromptEnabled{true};
    std::atomic<bool> uploadRequested{false};
    std::atomic<bool> awaitingFirstStatus{true};
    std::atomic<int> firmwareVersion{-1};

    // Each call passes the current flags, so calling it again models the next status of the same
    // connection.
    Posts apply(const core::StatusReply& status)
    {
        core::StatusFlags flags{versionChecked,     rotarySimLayout,       drumModeLayout,
                                bassEnhancerLayout, firmwarePromptEnabled, uploadRequested,
                                awaitingFirstStatus};
        return core::applyStatusRules(status, flags, firmwareVersion);
    }
};

// Field order follows the reply: lowest accepted editor version, model, firmware major and minor,
// then the loader flag, which is 0 unless given.
core::StatusReply status(uint8_t lowestEditor, uint8_t model, uint8_t major, uint8_t minor,
                         uint8_t loader = 0)
{
    return {lowestEditor, model, major, minor, loader};
}

constexpr int versionError = core::InternalMessage::versionErrorMessage;
constexpr int requestData = core::InternalMessage::requestDataMessage;
constexpr int model0 = core::InternalMessage::model0LayoutMessage;
constexpr int model1 = core::InternalMessage::model1LayoutMessage;
constexpr int model2 = core::InternalMessage::model2LayoutMessage;
constexpr int startUpload = core::InternalMessage::startUploadMessage;
constexpr int firmwareMissing = core::InternalMessage::firmwareMissingMessage;

// version is the stored firmware version, major × 100 + minor, and alert is the payload of
// versionError, where 0 flags the firmware and 1 the editor.
struct VersionCase : NamedCase<>
{
    uint8_t lowestEditor;
    uint8_t major;
    uint8_t minor;
    int version;
    int alert; // -1: none
};

// Lets GoogleTest print a failing case by its name and versions instead of its raw bytes.
void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << c.name << " (firmware " << int(c.major) << "." << int(c.minor) << ", lowest editor "
        << int(c.lowestEditor) << ")";
}

class VersionRuleTest : public ::testing::TestWithParam<VersionCase>
{
};

// With no first status awaited and model 3, which posts no layout, only the version check can post
// anything. From the cases, 1.3 is too old and 1.4 is accepted, and the editor passes a lowest
// version of 1 but not 2.
TEST_P(VersionRuleTest, FirstStatusChecksFirmwareBeforeEditor)
{
    const auto& c = GetParam();
    Flags flags;
    flags.awaitingFirstStatus = false;
    const auto posts = flags.apply(status(c.lowestEditor, 3, c.major, c.minor));

    EXPECT_EQ(flags.firmwareVersion, c.version);
    EXPECT_TRUE(flags.versionChecked);
    if (c.alert < 0)
        EXPECT_EQ(posts, Posts{});
    else
        EXPECT_EQ(posts, (Posts{{versionError, c.alert}}));
}

INSTANTIATE_TEST_SUITE_P(Releases, VersionRuleTest,
                         ::testing::Values(VersionCase{"FirmwareOutOfDate", 0, 1, 3, 103, 0},
                                           VersionCase{"BothAccepted", 1, 1, 4, 104, -1},
                                           VersionCase{"EditorTooOld", 2, 1, 4, 104, 1},
                                           // The firmware is checked first: only its alert shows.
                                           VersionCase{"BothOutOfDate", 5, 0, 99, 99, 0},
                                           // The minor part is not a two-digit field.
                                           VersionCase{"MinorPartAboveNinetyNine", 0, 1, 100, 200,
                                                       -1}),
                         CaseName());

// The version is checked once: the later status, with firmware 0.1 and lowest editor 5, posts
// nothing and leaves the stored version at 110.
TEST(StatusRules, LaterStatusesOfAConnectionPostNoVersionAlert)
{
    Flags flags;
    flags.awaitingFirstStatus = false;
    flags.apply(status(0, 3, 1, 10));

    EXPECT_EQ(flags.apply(status(5, 3, 0, 1)), Posts{});
    EXPECT_EQ(flags.firmwareVersion, 110);
}

// On the first status a model 0 device gets its layout with payload 1, followed by a data request,
// and loses its bass-enhancer layout flag.
TEST(StatusRules, FirstStatusOfAModel0DeviceLaysOutAndRequestsData)
{
    Flags flags;
    EXPECT_EQ(flags.apply(status(1, 0, 1, 10)), (Posts{{model0, 1}, {requestData, 0}}));
    EXPECT_FALSE(flags.bassEnhancerLayout);
}

// The layout payload is 1 while the model's flag is set and 0 once it is cleared. Model 2 posts 0
// once and then nothing, and model 3 posts nothing.
TEST(StatusRules, Models0And1PostWithEveryStatusModel2OncePerBuild)
{
    struct Case
    {
        uint8_t model;
        Posts first;
        Posts second;
    };
    for (const auto& c :
         {Case{0, {{model0, 1}}, {{model0, 0}}}, Case{1, {{model1, 1}}, {{model1, 0}}},
          Case{2, {{model2, 0}}, {}}, Case{3, {}, {}}})
    {
        SCOPED_TRACE(int(c.model));
        Flags flags;
        flags.versionChecked = true;
        flags.awaitingFirstStatus = false;
        EXPECT_EQ(flags.apply(status(1, c.model, 1, 10)), c.first);
        EXPECT_EQ(flags.apply(status(1, c.model, 1, 10)), c.second);
    }
}

TEST(StatusRules, EachModelClearsOnlyItsOwnLayoutFlag)
{
    Flags flags;
    flags.apply(status(1, 1, 1, 10));
    EXPECT_TRUE(flags.rotarySimLayout);
    EXPECT_FALSE(flags.drumModeLayout);
    EXPECT_TRUE(flags.bassEnhancerLayout);
}

// A loader with a requested upload posts only startUpload, skips the data request even on the
// first status, and leaves the firmware prompt enabled.
TEST(StatusRules, LoaderWithARequestedUploadStartsItAndRequestsNoData)
{
    Flags flags;
    flags.uploadRequested = true;
    EXPECT_EQ(flags.apply(status(1, 3, 1, 10, 1)), (Posts{{startUpload, 0}}));
    EXPECT_TRUE(flags.firmwarePromptEnabled);
}

// The prompt is shown once and switched off. The next loader status then falls through to the data
// request, since the first status is still awaited, and without that request it posts nothing.
TEST(StatusRules, LoaderWithoutARequestAsksForFirmwareOnceThenFallsThrough)
{
    Flags flags;
    flags.versionChecked = true;
    EXPECT_EQ(flags.apply(status(1, 3, 1, 10, 1)), (Posts{{firmwareMissing, 0}}));
    EXPECT_FALSE(flags.firmwarePromptEnabled);
    EXPECT_EQ(flags.apply(status(1, 3, 1, 10, 1)), (Posts{{requestData, 0}}));

    flags.awaitingFirstStatus = false;
    EXPECT_EQ(flags.apply(status(1, 3, 1, 10, 1)), Posts{});
}
} // namespace
