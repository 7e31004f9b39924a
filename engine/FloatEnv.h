#pragma once

#include <cfenv>
#include <cstdint>
#include <limits>

// The one module that touches the floating-point environment.
//
// The start-up environment: x87 control word 0x037F (64-bit significand, round
// to nearest, every exception masked) and MXCSR 0x1F80 (the SSE default), with
// no flag pending. Hardware exceptions stay masked; faults are detected in code
// from the operands and results, never from the sticky flags, because GCC does
// not keep floating operations ordered against flag tests.

static_assert(std::numeric_limits<long double>::digits == 64,
              "the arithmetic needs the x87 80-bit extended format");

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

// Saves the whole environment and puts it back on leaving the scope, so a
// routine that may overflow internally (and then rejects its input) leaves the
// flags as it found them.
class FloatEnvironmentGuard {
public:
    FloatEnvironmentGuard();
    ~FloatEnvironmentGuard();
    FloatEnvironmentGuard(const FloatEnvironmentGuard&) = delete;
    FloatEnvironmentGuard& operator=(const FloatEnvironmentGuard&) = delete;

private:
    std::fenv_t saved_;
};

// Forces x to be computed and stored before the next statement, so that a
// following environment change cannot be scheduled ahead of the operation.
inline void PinValue(long double& x)
{
    asm volatile("" : "+m"(x));
}
