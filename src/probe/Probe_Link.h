// One Modbus TCP connection of the probe, on a plain non-blocking socket:
// connecting within the time-out (the wait is given up when the sweep
// stops, and the system's own reason for a failure is kept), sending a
// rule's read and reading its answer, all of it within the time-out and the
// sweep's time limit. After anything but exactly one acceptable answer the
// connection is closed, so that no byte of it can be taken for the next
// request's answer. One link is used by one thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "probe/Modbus_Probe.h"

class Probe_Link {
public:
    Probe_Link(Probe_Stop& stop, int timeout_ms, Probe_Clock::time_point sweep_deadline)
        : stop_(stop), timeout_ms_(timeout_ms), sweep_deadline_(sweep_deadline)
    {
    }
    ~Probe_Link() { Close(); }
    Probe_Link(const Probe_Link&) = delete;
    Probe_Link& operator=(const Probe_Link&) = delete;

    bool Is_Open() const { return socket_ >= 0; }

    // Connects to ip:port within the time-out. On failure the result says
    // why (No_Answer with In_Connect, or Not_Asked when stopped or past the
    // sweep's time limit).
    bool Open(const std::string& ip, int port, Probe_Result& failure);

    // Whether the open connection holds bytes nobody asked for, or was
    // closed by the slave: then it must carry no further request.
    bool Has_Stray_Input() const;

    // Sends the rule's read (one of the four reads) and reads its answer.
    Probe_Result Ask(const Probe_Rule& rule);

    void Close();

private:
    enum class Read_End { Done, Closed, Timed_Out, Time_Limit, Stopped, Failed };
    struct Deadline;

    Read_End Send_All(const std::vector<std::uint8_t>& bytes, const Deadline& deadline, int& error);
    Read_End Read_Exactly(std::uint8_t* into, std::size_t size, const Deadline& deadline, int& error,
                          std::size_t* got_before_end = nullptr);
    Probe_Result Ended_Early(Read_End end, bool mid_answer, int error);
    Probe_Result Refused(const Answer_Check& check);

    Probe_Stop& stop_;
    int timeout_ms_;
    Probe_Clock::time_point sweep_deadline_;
    int socket_ = -1;
    std::uint16_t transaction_ = 0;
};
