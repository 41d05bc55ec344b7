// One Modbus TCP connection of the probe: the socket is connected here (so
// that the wait can be given up when the sweep stops, and the system's own
// reason for a failure is kept), then handed to libmodbus, which frames the
// requests and checks the answers. One link is used by one thread.
#pragma once
#include <string>

#include "probe/Modbus_Probe.h"

typedef struct _modbus modbus_t;

class Probe_Link {
public:
    Probe_Link(Probe_Stop& stop, int timeout_ms) : stop_(stop), timeout_ms_(timeout_ms) {}
    ~Probe_Link() { Close(); }
    Probe_Link(const Probe_Link&) = delete;
    Probe_Link& operator=(const Probe_Link&) = delete;

    bool Is_Open() const { return context_ != nullptr; }

    // Connects to ip:port within the time-out. On failure the result says
    // why (No_Answer with In_Connect, or Not_Asked when stopped).
    bool Open(const std::string& ip, int port, Probe_Result& failure);

    // Sends the rule's read and waits for the answer. After anything but an
    // answer (values or exception) the link is closed, so that a late answer
    // can never be taken for the next request's.
    Probe_Result Ask(const Probe_Rule& rule);

    void Close();

private:
    Probe_Stop& stop_;
    int timeout_ms_;
    modbus_t* context_ = nullptr;
    int socket_ = -1;
};
