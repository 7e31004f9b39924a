#pragma once

#include "CalculatorState.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

// Registers no key would leave as they are by chance: a test presses a key
// that must not touch the registers on these, then checks them with
// HoldsMarkedRegisters.
inline CalculatorState MarkedRegisters()
{
    CalculatorState s;
    s.FirstOperand = 1.5;
    s.SecondOperand = -2.5;
    s.PendingOp = '*';
    s.PowerBaseText = "base";
    return s;
}

// Whether s still holds MarkedRegisters(), the operands bit for bit.
inline ::testing::AssertionResult HoldsMarkedRegisters(const CalculatorState& s)
{
    const CalculatorState m = MarkedRegisters();
    const auto same = [](double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    };
    if (same(s.FirstOperand, m.FirstOperand) && same(s.SecondOperand, m.SecondOperand) && s.PendingOp == m.PendingOp &&
        s.PowerBaseText == m.PowerBaseText)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "registers changed: FirstOperand " << s.FirstOperand << ", SecondOperand "
                                         << s.SecondOperand << ", PendingOp '" << s.PendingOp << "', PowerBaseText \""
                                         << s.PowerBaseText << "\"";
}
