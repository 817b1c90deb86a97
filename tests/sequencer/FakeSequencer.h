#pragma once

#include <string>
#include <vector>

// A sequencer in place of libasound's: this test program defines the snd_seq_* functions that
// list ports, so both the framework's listing and the editor's run against the clients and
// ports set here, on a machine that has no sequencer. Opening a port is not faked.
namespace fakeSequencer
{
struct Port
{
    int id;
    unsigned int capability;
    std::string name;
};

struct Client
{
    int id;
    std::vector<Port> ports;
};

// The clients present, in any order; a client opened through snd_seq_open joins them, with no
// port, until it is closed.
void setClients(std::vector<Client> clients);
// When set, snd_seq_open fails as it does where the device cannot be opened.
void setRefusingOpen(bool refuse);

// Calls of snd_seq_open, refused ones included, and of snd_seq_close.
int opens();
int closes();
int clientsOpenNow();
} // namespace fakeSequencer
