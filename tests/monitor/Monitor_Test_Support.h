// Monitored rules on 127.0.0.1, variables placed in the data array, and a
// wait for a condition, for the monitor's tests.
#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "monitor/Live_Monitor.h"
#include "probe/Probe_Test_Support.h"

inline Monitor_Rule Monitored(Probe_Rule rule, int poll_ms, int position = 0)
{
    rule.Position = position;
    Monitor_Rule monitored;
    monitored.Rule = rule;
    monitored.Poll_Ms = poll_ms;
    return monitored;
}

// Data_Type 4 int, 6 float, 2 bit; Operation 1 int to float, 2 float to
// int; Options bit 0 swap, bit 1 swap word.
inline TIEC61850_Var Variable(const char* name, std::uint32_t type, std::uint32_t position, std::uint32_t length,
                              float factor = 1.0f, std::uint16_t operation = 0, std::uint16_t options = 0,
                              std::uint32_t start_bit = 0)
{
    TIEC61850_Var variable;
    variable.Name = name;
    variable.Data_Type = type;
    variable.Position = position;
    variable.Length = length;
    variable.Multiplication_Factor = factor;
    variable.Operation = operation;
    variable.Options = options;
    variable.Start_Bit = start_bit;
    return variable;
}

// Waits up to `limit` for `done`; whether it came.
inline bool Wait_For(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
