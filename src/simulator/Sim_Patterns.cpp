// The moving values of simulated points.
#include "simulator/Sim_Patterns.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace {

// Periods run 10, 15, 20, 25 and 30 seconds as the address modulo 5 goes from 0 to 4. Ramp and
// square are also shifted by one second per address.
constexpr std::int64_t Base_Period_Ms = 10000;
constexpr std::int64_t Period_Step_Ms = 5000;
constexpr int Period_Steps = 5;
constexpr std::int64_t Shift_Per_Address_Ms = 1000;
constexpr int Span = 1000;        // registers run from 0 to this
constexpr int Bit_Threshold = 500;

std::int64_t Period_Ms(int address)
{
    return Base_Period_Ms + Period_Step_Ms * (address % Period_Steps);
}

// The double modulo wraps the result into 0 .. period - 1 even when the shifted time is negative,
// because C++ % keeps the sign. Example: address 2 at 3000 ms has period 20000, shifted time 5000
// and phase 5000.
std::int64_t Phase_Ms(std::int64_t ms, int address)
{
    const std::int64_t period = Period_Ms(address);
    const std::int64_t shifted = ms + Shift_Per_Address_Ms * address;
    return ((shifted % period) + period) % period;
}

int Register_Value(Pattern_Kind kind, int address, std::int64_t ms)
{
    const std::int64_t period = Period_Ms(address);
    switch (kind) {
    // Integer division keeps the ramp between 0 and 999. At phase 5000 of a 20000 ms period it
    // gives 250.
    case Pattern_Kind::Ramp: return static_cast<int>(Phase_Ms(ms, address) * Span / period);
    case Pattern_Kind::Sine: {
        // Sine takes no time shift. Instead the address is added to the angle in radians, and the
        // result stays between 1 and 999.
        const double angle = 2 * std::numbers::pi * static_cast<double>(ms % period) / static_cast<double>(period);
        return static_cast<int>(std::lround(Span / 2 + (Span / 2 - 1) * std::sin(angle + address)));
    }
    case Pattern_Kind::Square: return Phase_Ms(ms, address) < period / 2 ? 0 : Span;
    // Counter ignores the period. Address 3 after 4.5 s gives 3 + 4 = 7.
    case Pattern_Kind::Counter: return static_cast<int>((address + ms / 1000) & 0xFFFF);
    case Pattern_Kind::Fixed: break;
    }
    return 0;
}

}   // namespace

Pattern_Kind Default_Pattern_Kind(Sim_Table table, int address)
{
    static constexpr Pattern_Kind kinds[] = {Pattern_Kind::Ramp, Pattern_Kind::Sine, Pattern_Kind::Square,
                                             Pattern_Kind::Counter};
    // Adding the table's index makes neighbouring addresses cycle through the four kinds and gives
    // the same address a different kind in each table. Holding register 5 gives (5 + 2) % 4 = 3,
    // the counter.
    return kinds[(address + static_cast<int>(table)) % 4];
}

std::uint16_t Pattern_Value(const Point_Pattern& pattern, Sim_Table table, int address, std::int64_t ms)
{
    // A fixed value is returned as set, even for a bit table. Sim_Slave_Data::Put later stores any
    // nonzero bit as 1.
    if (pattern.Kind == Pattern_Kind::Fixed)
        return pattern.Value;
    const int value = Register_Value(pattern.Kind, address, ms);
    if (!Bit_Table(table))
        return static_cast<std::uint16_t>(value);
    if (pattern.Kind == Pattern_Kind::Counter)
        return static_cast<std::uint16_t>(value & 1);
    return value >= Bit_Threshold ? 1 : 0;
}

std::optional<Pattern_Kind> Pattern_Named(std::string_view name)
{
    std::string lower;
    // The cast to unsigned char keeps std::tolower defined for bytes above 127. Only the four
    // moving kinds are tried, so "fixed" gives nothing.
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (Pattern_Kind kind : {Pattern_Kind::Ramp, Pattern_Kind::Sine, Pattern_Kind::Square, Pattern_Kind::Counter})
        if (lower == Pattern_Name(kind))
            return kind;
    return std::nullopt;
}

const char* Pattern_Name(Pattern_Kind kind)
{
    switch (kind) {
    case Pattern_Kind::Ramp: return "ramp";
    case Pattern_Kind::Sine: return "sine";
    case Pattern_Kind::Square: return "square";
    case Pattern_Kind::Counter: return "counter";
    case Pattern_Kind::Fixed: break;
    }
    return "fixed";
}
