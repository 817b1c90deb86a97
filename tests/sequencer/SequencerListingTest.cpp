#include "core/SequencerPorts.h"
#include "tests/sequencer/FakeSequencer.h"
#include "tests/support/TestHelpers.h"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
constexpr unsigned int readable = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
constexpr unsigned int writable = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;

using Listed = std::vector<std::pair<juce::String, juce::String>>;

Listed listed(const juce::Array<juce::MidiDeviceInfo>& devices)
{
    Listed result;
    for (const auto& d : devices)
        result.emplace_back(d.name, d.identifier);
    return result;
}

// The editor's lister on a stand-in for the sequencer's device, which a test creates and
// changes, against the sequencer this program fakes.
class SequencerListingTest : public ::testing::Test
{
protected:
    SequencerListingTest()
    {
        fakeSequencer::setRefusingOpen(false);
        fakeSequencer::setClients({});
    }

    void createDevice() { ASSERT_TRUE(device.create().wasOk()); }

    // Changes the device node as a new owner or mode would, and waits until its change time,
    // which the system keeps only to its clock's tick, has moved.
    void changeDevice()
    {
        struct stat before, now;
        ASSERT_EQ(::stat(device.getFullPathName().toRawUTF8(), &before), 0);
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                const auto path = device.getFullPathName().toRawUTF8();
                ::stat(path, &now);
                ::chmod(path, (now.st_mode & 0777) ^ 0004);
                ::stat(path, &now);
                return now.st_ctim.tv_sec != before.st_ctim.tv_sec ||
                       now.st_ctim.tv_nsec != before.st_ctim.tv_nsec;
            },
            5000));
    }

    juce::TemporaryFile folder;
    juce::File device = folder.getFile().getChildFile("seq");
};

TEST_F(SequencerListingTest, ListsThePortsTheFrameworkListsWithItsNamesAndIdentifiers)
{
    folder.getFile().createDirectory();
    createDevice();
    // Out of order: the sequencer answers by client and port number.
    fakeSequencer::setClients({
        {24, {{0, writable, "Synth In"}, {2, SND_SEQ_PORT_CAP_READ, "Synth Direct"}}},
        {14, {{0, readable | writable, "Midi Through Port-0"}}},
        {20,
         {{1, readable, "Quorvane Tornelle 2 MIDI 2"},
          {0, readable | writable, "Quorvane Tornelle 2 MIDI 1"}}},
        // The sequencer's own client, which the framework never reaches.
        {0, {{0, readable | writable, "Timer"}, {1, readable, "Announce"}}},
    });
    core::SequencerPorts ports(device.getFullPathName().toRawUTF8());

    const Listed inputs{{"Midi Through Port-0", "14-0"},
                        {"Quorvane Tornelle 2 MIDI 1", "20-0"},
                        {"Quorvane Tornelle 2 MIDI 2", "20-1"}};
    const Listed outputs{{"Midi Through Port-0", "14-0"},
                         {"Quorvane Tornelle 2 MIDI 1", "20-0"},
                         {"Synth In", "24-0"}};
    EXPECT_EQ(listed(ports.listInputs()), inputs);
    EXPECT_EQ(listed(ports.listOutputs()), outputs);
    EXPECT_EQ(listed(juce::MidiInput::getAvailableDevices()), inputs);
    EXPECT_EQ(listed(juce::MidiOutput::getAvailableDevices()), outputs);
}

TEST_F(SequencerListingTest, HoldsOneClientHoweverOftenItLists)
{
    folder.getFile().createDirectory();
    createDevice();
    fakeSequencer::setClients({{20, {{0, readable | writable, "Quorvane Tornelle 2 MIDI 1"}}}});
    const auto opens = fakeSequencer::opens();
    const auto closes = fakeSequencer::closes();
    {
        core::SequencerPorts ports(device.getFullPathName().toRawUTF8());
        for (int step = 0; step < 50; ++step)
        {
            EXPECT_EQ(ports.listInputs().size(), 1);
            EXPECT_EQ(ports.listOutputs().size(), 1);
        }
        EXPECT_EQ(fakeSequencer::opens() - opens, 1);
        EXPECT_EQ(fakeSequencer::closes() - closes, 0);
        EXPECT_EQ(fakeSequencer::clientsOpenNow(), 1);
    }
    EXPECT_EQ(fakeSequencer::closes() - closes, 1);
    EXPECT_EQ(fakeSequencer::clientsOpenNow(), 0);

    // What the editor no longer does: the framework's listing opens and closes a client each
    // time while no port is held.
    const auto frameworkOpens = fakeSequencer::opens();
    for (int step = 0; step < 3; ++step)
        juce::MidiInput::getAvailableDevices();
    EXPECT_EQ(fakeSequencer::opens() - frameworkOpens, 3);
}

TEST_F(SequencerListingTest, OpensOnlyOnceTheDeviceIsThereAndRetriesARefusalOnlyWhenItChanges)
{
    folder.getFile().createDirectory();
    fakeSequencer::setClients({{20, {{0, readable | writable, "Quorvane Tornelle 2 MIDI 1"}}}});
    core::SequencerPorts ports(device.getFullPathName().toRawUTF8());
    const auto opens = fakeSequencer::opens();

    for (int step = 0; step < 5; ++step)
        EXPECT_TRUE(ports.listInputs().isEmpty());
    EXPECT_EQ(fakeSequencer::opens() - opens, 0) << "opened without a device";

    // A device appears that refuses to open (no permission, say).
    fakeSequencer::setRefusingOpen(true);
    createDevice();
    for (int step = 0; step < 5; ++step)
        EXPECT_TRUE(ports.listInputs().isEmpty());
    EXPECT_EQ(fakeSequencer::opens() - opens, 1);

    // Its permissions change, and it opens.
    fakeSequencer::setRefusingOpen(false);
    changeDevice();
    EXPECT_EQ(listed(ports.listInputs()), Listed({{"Quorvane Tornelle 2 MIDI 1", "20-0"}}));
    EXPECT_EQ(fakeSequencer::opens() - opens, 2);
}
} // namespace
