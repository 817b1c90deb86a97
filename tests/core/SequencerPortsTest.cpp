#include "core/SequencerPorts.h"
#include "tests/support/CaseNames.h"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <ostream>
#include <unistd.h>

namespace
{
// The framework opens a sequencer port by the identifier it lists it with, "client-port"; the
// editor's lists must carry the same.
TEST(SequencerPortIdentifier, IsTheFrameworksClientDashPort)
{
    EXPECT_EQ(core::sequencerPortIdentifier(14, 0), "14-0");
    EXPECT_EQ(core::sequencerPortIdentifier(128, 3), "128-3");
}

struct CapabilityCase
{
    const char* name;
    unsigned int capability;
    bool listedAsInput;
    bool listedAsOutput;
};

void PrintTo(const CapabilityCase& c, std::ostream* os)
{
    *os << c.name;
}

class SequencerPortCapabilityTest : public ::testing::TestWithParam<CapabilityCase>
{
};

// An input is a port others may subscribe to read from, an output one they may subscribe to
// write to; a port that takes no subscriptions, like those the framework creates to connect
// the editor, is neither.
TEST_P(SequencerPortCapabilityTest, DecidesWhichListAPortJoins)
{
    EXPECT_EQ(core::isListedSequencerPort(GetParam().capability, true), GetParam().listedAsInput);
    EXPECT_EQ(core::isListedSequencerPort(GetParam().capability, false), GetParam().listedAsOutput);
}

INSTANTIATE_TEST_SUITE_P(
    Capabilities, SequencerPortCapabilityTest,
    ::testing::Values(
        CapabilityCase{"DeviceOutToTheComputer", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                       true, false},
        CapabilityCase{"DeviceInFromTheComputer",
                       SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE, false, true},
        CapabilityCase{"BothWays",
                       SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ | SND_SEQ_PORT_CAP_WRITE |
                           SND_SEQ_PORT_CAP_SUBS_WRITE | SND_SEQ_PORT_CAP_DUPLEX,
                       true, true},
        CapabilityCase{"ReadWithoutSubscription", SND_SEQ_PORT_CAP_READ, false, false},
        CapabilityCase{"WriteWithoutSubscription", SND_SEQ_PORT_CAP_WRITE, false, false},
        CapabilityCase{"NoCapability", 0, false, false}),
    CaseName());

// Where there is no sequencer device, listing finds nothing and libasound is not asked, so it
// prints nothing.
TEST(SequencerPorts, WithoutASequencerListNothingAndSayNothing)
{
    if (::access("/dev/snd/seq", F_OK) == 0)
        GTEST_SKIP() << "this machine has a sequencer";

    core::SequencerPorts ports;
    ::testing::internal::CaptureStderr();
    const auto inputs = ports.listInputs();
    const auto outputs = ports.listOutputs();
    const auto said = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(inputs.isEmpty());
    EXPECT_TRUE(outputs.isEmpty());
    EXPECT_EQ(said, "");
}
} // namespace
