// The slave simulator: serves, on Modbus TCP, every slave of a plan (see
// Simulator_Plan.h) with the four tables its rules ask, values that follow
// the patterns of Sim_Patterns.h unless set, and the writes its clients send
// applied to the tables and logged.
//
// Where: each slave on its own address and port by default; a map moves a
// slave address to a local one, a bind address takes every slave not
// mapped, and a port offset shifts every port. Slaves that end up on the
// same local address and port share one listener and are told apart by
// their slave ID; a request for an ID not served there is left without an
// answer (as a gateway with no such device would), or answered with
// exception 11 when asked to. A request for an address the rules do not ask
// gets exception 2, a function not served exception 1.
//
// How: one thread accepts on every listener; each connection is served on
// a thread of its own through libmodbus, which reads one whole request per
// call and waits between its bytes. A client that sends half a request, or
// junk, therefore holds only its own thread, and is cut off when the rest
// does not follow within libmodbus's byte time-out. Connections are
// non-blocking for sending, so a client that never reads its answers never
// holds a slave's lock: when its buffer is full its connection is closed.
// At most Max_Connections connections per listener; more are closed at
// once. Stop (or the destructor) shuts every connection down, joins every
// thread and closes every socket.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "simulator/Sim_Patterns.h"
#include "simulator/Simulator_Plan.h"

class Text_Table;

struct Simulator_Options {
    std::string Bind;   // local address of every slave not mapped; empty: the slave's own
    std::vector<std::pair<std::string, std::string>> Map;   // slave address, local address
    int Port_Offset = 0;
    bool Unknown_Unit_Exception = false;   // answer exception 11 instead of nothing
    bool System_Ports = false;   // each listener on a free port the system picks (tests)
    int Max_Connections = 32;    // per listener
    // The milliseconds the patterns follow; by default those since Start.
    std::function<std::int64_t()> Clock_Ms;
};

struct Served_Endpoint {
    std::string Local_Ip;
    int Local_Port = 0;
    std::vector<Slave_Key> Slaves;   // served there, by slave ID
};

struct Write_Record {
    std::int64_t Unix_Ms = 0;   // when it was applied, wall-clock time
    Slave_Key Slave;
    int Function = 0;
    Sim_Table Table = Sim_Table::Holding_Registers;
    int Address = 0;
    std::vector<std::uint16_t> Values;   // as the table holds them after the write (bits 0 / 1)
};

enum class Start_Fault { None, Bad_Address, Port_Out_Of_Range, Same_Slave_ID, Bind_Failed, No_Slaves, Running };

struct Simulator_Start {
    Start_Fault Fault = Start_Fault::None;
    Slave_Key Slave;   // the slave that cannot be served
    Slave_Key Other;   // Same_Slave_ID: the slave already served there with that ID
    std::string Local_Ip;
    int Local_Port = 0;
    int Error = 0;     // Bind_Failed: the system's error number
    bool Ok() const { return Fault == Start_Fault::None; }
};

// The refusal as the user reads it, naming the slave (Simulator_Report.cpp).
std::string Start_Fault_Message(const Simulator_Start& start, const Text_Table& texts);

struct Simulator_Counts {
    long Requests = 0;       // received and understood as Modbus TCP
    long Exceptions = 0;     // answered with an exception
    long Unknown_Unit = 0;   // for a slave ID not served on that address
    long Writes = 0;
    long Connections = 0;    // accepted
    long Refused_Connections = 0;   // closed at once: too many on that listener
    std::map<int, long> By_Function;   // requests per function code received (those not served too)
};

using Write_Listener = std::function<void(const Write_Record&)>;

class Simulator {
public:
    Simulator(Simulator_Plan plan, Simulator_Options options);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Sets what a point serves from now on. False when the slave or the
    // address is not served.
    bool Set_Value(const Slave_Key& slave, Sim_Table table, int address, const Point_Pattern& pattern);

    // Called for every write applied, one call at a time in the log's
    // order, on the serving threads; it must not call back into the
    // simulator. Set it before Start.
    void On_Write(Write_Listener listener);

    // Binds every listener (all or none) and starts serving.
    Simulator_Start Start();
    // Ends all traffic and closes every socket; returns when all is closed.
    void Stop();
    bool Running() const;

    // Where each slave is served (after Start: with the ports in use).
    std::vector<Served_Endpoint> Endpoints() const;
    // The latest writes (up to Write_Log_Capacity), oldest first.
    std::vector<Write_Record> Write_Log() const;
    Simulator_Counts Counts() const;

    static constexpr std::size_t Write_Log_Capacity = 10000;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

