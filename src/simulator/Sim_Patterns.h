// The values a simulated point takes over time, so that an engineer sees
// them move and two rules' values differ. Each is a function of the point
// and of the milliseconds since the simulator started, nothing else, so a
// test computes what a read must return.
//
// Registers run between 0 and 1000 with a period of 10 to 30 seconds (10 s
// plus 5 s for each step of the address modulo 5):
//   ramp     0 ... 999 rising over the period, then back to 0;
//   sine     500 + 499 sin(2 pi t / period + address), rounded;
//   square   0 for half the period, 1000 for the other half;
//   counter  the address plus the whole seconds elapsed (modulo 65536).
// The point's address shifts ramp and square by a second per address. A bit
// is 1 where the register pattern is 500 or above (the counter: where it is
// odd). Unless told otherwise a point follows the kind its address and table
// give, in the order ramp, sine, square, counter; a written point keeps what
// was written.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "simulator/Simulator_Plan.h"

enum class Pattern_Kind { Fixed, Ramp, Sine, Square, Counter };

struct Point_Pattern {
    Pattern_Kind Kind = Pattern_Kind::Fixed;
    std::uint16_t Value = 0;   // for Fixed
};

// The kind a point follows unless a values file or a write says otherwise.
Pattern_Kind Default_Pattern_Kind(Sim_Table table, int address);

// The point's value at `ms` (a bit: 0 or 1); Fixed gives `pattern.Value`.
std::uint16_t Pattern_Value(const Point_Pattern& pattern, Sim_Table table, int address, std::int64_t ms);

// "ramp", "sine", "square", "counter" (any letter case), or nothing.
std::optional<Pattern_Kind> Pattern_Named(std::string_view name);
const char* Pattern_Name(Pattern_Kind kind);
