#include "core/SequencerPorts.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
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
