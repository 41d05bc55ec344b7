// Rules on 127.0.0.1 and a stopwatch, for the tests that run the probe
// against a test slave.
#pragma once
#include <chrono>

#include "probe/Modbus_Probe.h"

inline Probe_Rule Rule(int port, int function, int address, int npoint, Modbus_Page page = Modbus_Page::Read)
{
    Probe_Rule rule;
    rule.Page = page;
    rule.Ip = "127.0.0.1";
    rule.Port = port;
    rule.Slave_ID = 1;
    rule.Function = function;
    rule.Address = address;
    rule.NPoint = npoint;
    return rule;
}

inline double Seconds_Since(Probe_Clock::time_point start)
{
    return std::chrono::duration<double>(Probe_Clock::now() - start).count();
}
