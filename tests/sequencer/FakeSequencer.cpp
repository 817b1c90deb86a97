/*
 * Implements the snd_seq_* listing calls over a mutex-guarded table of clients, so code linked
 * into this test program can list ports without a real sequencer. Tests script clients with
 * setClients and read the open and close counters. snd_seq_open adds a client with no ports under
 * a fresh id counting up from 128, and snd_seq_close removes it again. Listing works as a cursor:
 * the caller seeds a client or port info struct with a number, and each query_next call replaces
 * it with the next higher one or returns -ENOENT. The info structs are defined here, and the
 * *_sizeof functions report their sizes, so callers that allocate by size get these layouts.
 */
#include "tests/sequencer/FakeSequencer.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstring>
#include <mutex>

// An open handle holds only its client id; snd_seq_open creates it and snd_seq_close deletes it.
struct _snd_seq
{
    int clientId;
};

struct _snd_seq_system_info
{
    int currentClients;
};

struct _snd_seq_client_info
{
    int client;
    int numPorts;
};

// A port's name is cut to 63 characters plus a terminator when it is copied in.
struct _snd_seq_port_info
{
    int client;
    int port;
    unsigned int capability;
    char name[64];
};

namespace fakeSequencer
{
namespace
{
// Guards every variable below; each public function and each snd_seq_* call that touches the table
// or counters takes it, while the info getters read only the caller's struct.
std::mutex mutex;
std::vector<Client> clients;
bool refusing = false;
int openCount = 0;
int closeCount = 0;
// Opened clients get ids from here upward, and setClients and clientsOpenNow use this threshold to
// tell opened clients from scripted ones.
int nextClientId = 128;

// The kernel's order: by client number, and within a client by port number.
const Client* clientAfter(int id)
{
    // Takes the smallest id above the given one, so the vector's order does not matter: with
    // clients 24, 14, 20, 0 and id 14 it returns 20, and with id 24 it returns null.
    const Client* next = nullptr;
    for (const auto& c : clients)
        if (c.id > id && (next == nullptr || c.id < next->id))
            next = &c;
    return next;
}

const Client* clientWithId(int id)
{
    for (const auto& c : clients)
        if (c.id == id)
            return &c;
    return nullptr;
}
} // namespace

void setClients(std::vector<Client> newClients)
{
    const std::lock_guard<std::mutex> lock(mutex);
    // Only scripted clients are replaced; clients opened through snd_seq_open stay, so rescripting
    // while a handle is open keeps that handle's client listed.
    clients.erase(
        std::remove_if(clients.begin(), clients.end(), [](const Client& c) { return c.id < 128; }),
        clients.end());
    for (auto& c : newClients)
        clients.push_back(std::move(c));
}

void setRefusingOpen(bool refuse)
{
    const std::lock_guard<std::mutex> lock(mutex);
    refusing = refuse;
}

int opens()
{
    const std::lock_guard<std::mutex> lock(mutex);
    return openCount;
}

int closes()
{
    const std::lock_guard<std::mutex> lock(mutex);
    return closeCount;
}

int clientsOpenNow()
{
    const std::lock_guard<std::mutex> lock(mutex);
    return static_cast<int>(
        std::count_if(clients.begin(), clients.end(), [](const Client& c) { return c.id >= 128; }));
}
} // namespace fakeSequencer

using namespace fakeSequencer;

extern "C"
{
    int snd_seq_open(snd_seq_t** handle, const char*, int, int)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        ++openCount;
        if (refusing)
        {
            *handle = nullptr;
            // A refused open still counts as an open but creates no client.
            return -EACCES;
        }
        *handle = new _snd_seq{nextClientId++};
        // The opened client joins the table with no ports, so it adds to the system's client count
        // but gives no port to the listing.
        clients.push_back({(*handle)->clientId, {}});
        return 0;
    }

    int snd_seq_close(snd_seq_t* handle)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        ++closeCount;
        clients.erase(std::remove_if(clients.begin(), clients.end(),
                                     [&](const Client& c) { return c.id == handle->clientId; }),
                      clients.end());
        delete handle;
        return 0;
    }

    int snd_seq_nonblock(snd_seq_t*, int)
    {
        return 0;
    }
    int snd_seq_set_client_name(snd_seq_t*, const char*)
    {
        return 0;
    }
    int snd_seq_client_id(snd_seq_t* handle)
    {
        return handle->clientId;
    }

    size_t snd_seq_system_info_sizeof()
    {
        return sizeof(_snd_seq_system_info);
    }
    size_t snd_seq_client_info_sizeof()
    {
        return sizeof(_snd_seq_client_info);
    }
    size_t snd_seq_port_info_sizeof()
    {
        return sizeof(_snd_seq_port_info);
    }

    int snd_seq_system_info(snd_seq_t*, snd_seq_system_info_t* info)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Opened clients are counted too.
        info->currentClients = static_cast<int>(clients.size());
        return 0;
    }

    int snd_seq_system_info_get_cur_clients(const snd_seq_system_info_t* info)
    {
        return info->currentClients;
    }

    // As the kernel does: the next client after the one the info names.
    int snd_seq_query_next_client(snd_seq_t*, snd_seq_client_info_t* info)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto* next = clientAfter(info->client);
        if (next == nullptr)
            return -ENOENT;
        info->client = next->id;
        info->numPorts = static_cast<int>(next->ports.size());
        return 0;
    }

    int snd_seq_client_info_get_client(const snd_seq_client_info_t* info)
    {
        return info->client;
    }
    int snd_seq_client_info_get_num_ports(const snd_seq_client_info_t* info)
    {
        return info->numPorts;
    }

    void snd_seq_port_info_set_client(snd_seq_port_info_t* info, int client)
    {
        info->client = client;
    }

    void snd_seq_port_info_set_port(snd_seq_port_info_t* info, int port)
    {
        info->port = port;
    }

    int snd_seq_query_next_port(snd_seq_t*, snd_seq_port_info_t* info)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto* client = clientWithId(info->client);
        if (client == nullptr)
            return -ENOENT;
        // The same smallest-above search as clientAfter, over the port ids of one client.
        const Port* next = nullptr;
        for (const auto& p : client->ports)
            if (p.id > info->port && (next == nullptr || p.id < next->id))
                next = &p;
        if (next == nullptr)
            return -ENOENT;
        info->port = next->id;
        info->capability = next->capability;
        // strncpy leaves the buffer unterminated when the name fills it, so the next line
        // terminates it.
        std::strncpy(info->name, next->name.c_str(), sizeof(info->name) - 1);
        info->name[sizeof(info->name) - 1] = 0;
        return 0;
    }

    unsigned int snd_seq_port_info_get_capability(const snd_seq_port_info_t* info)
    {
        return info->capability;
    }

    int snd_seq_port_info_get_port(const snd_seq_port_info_t* info)
    {
        return info->port;
    }
    const char* snd_seq_port_info_get_name(const snd_seq_port_info_t* info)
    {
        return info->name;
    }
}
