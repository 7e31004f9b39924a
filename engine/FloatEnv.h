#pragma once

#include <cstdint>
#include <limits>

// The one module that touches the floating-point environment.
//
// The start-up environment: x87 control word 0x037F (64-bit significand, round
// to nearest, every exception masked) and MXCSR 0x1F80 (the SSE default), with
// no flag pending. Hardware exceptions stay masked; faults are detected in code
// from the operands and results, never from the sticky flags, because GCC does
// not keep floating operations ordered against flag tests.

static_assert(std::numeric_limits<long double>::digits == 64, "the arithmetic needs the x87 80-bit extended format");

inline constexpr std::uint16_t kStartUpX87ControlWord = 0x037F;
inline constexpr std::uint32_t kStartUpMxcsr = 0x1F80;

// Sets the start-up environment: clears pending flags, empties the x87
// register stack, and restores precision, rounding and masks.
void SetUpFloatEnvironment();

struct FloatEnvironment {
    std::uint16_t X87Control;
    std::uint16_t X87Status;
    std::uint32_t Mxcsr;
};

FloatEnvironment ReadFloatEnvironment();

// True when the control words are the start-up ones and no invalid,
// division-by-zero or overflow flag is pending (other flags do not matter).
bool IsStartUpFloatEnvironment();

// Each of these sets the start-up environment up again and then throws its
// error kind, so the next key computes as if no fault had happened.
[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();

// Saves the x87 environment (control word and exception flags) and puts it
// back on leaving the scope, so a routine that may overflow internally (and
// then rejects its input) leaves the flags as it found them. The SSE unit's
// MXCSR is not saved: the code it guards computes in extended precision, on
// the x87 unit only. It reads two words on the way in and out, a few cycles;
// the costly environment reload happens only when something did change, which
// the sticky flags make rare.
class X87EnvironmentGuard {
public:
    X87EnvironmentGuard();
    ~X87EnvironmentGuard();
    X87EnvironmentGuard(const X87EnvironmentGuard&) = delete;
    X87EnvironmentGuard& operator=(const X87EnvironmentGuard&) = delete;

private:
    std::uint16_t savedControl_;
    std::uint16_t savedStatus_;
};

// Forces x to be computed and stored before the next statement, so that a
// following environment change cannot be scheduled ahead of the operation.
inline void PinValue(long double& x)
{
    asm volatile("" : "+m"(x));
}
