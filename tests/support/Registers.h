#pragma once

#include "CalculatorState.h"

#include <bit>
#include <cstdint>

// The four registers, the doubles compared bit for bit (so -0 is not 0).
inline bool SameRegisters(const CalculatorState& a, const CalculatorState& b)
{
    return std::bit_cast<std::uint64_t>(a.FirstOperand) == std::bit_cast<std::uint64_t>(b.FirstOperand) &&
           std::bit_cast<std::uint64_t>(a.SecondOperand) == std::bit_cast<std::uint64_t>(b.SecondOperand) &&
           a.PendingOp == b.PendingOp && a.PowerBaseText == b.PowerBaseText;
}

// Registers no key would leave as they are by chance: a key that must not
// touch the registers is pressed on these, and SameRegisters compares them
// with a fresh copy after it.
inline CalculatorState MarkedRegisters()
{
    CalculatorState s;
    s.FirstOperand = 1.5;
    s.SecondOperand = -2.5;
    s.PendingOp = '*';
    s.PowerBaseText = "base";
    return s;
}
