#pragma once

#include <mpfr.h>

// The engine's floating-point environment, and the one module that sets it.
//
// MPFR's exponent range is the extended format's, with its subnormals. MPFR
// keeps that range per thread, so the engine sets it itself: every operation
// of Extended.cpp calls UseFloatEnvironment first, which sets the range on
// the thread's first call, and no program or test needs a set-up call of its
// own. Every operation names its rounding (to nearest, ties to even) and
// precision (64 bits) itself, so the range is the only setting. Faults are
// detected in code from the operands and results; MPFR's sticky flags are
// never read, so nothing keeps or restores them.
//
// The engine's other setting, the DecimalMark, is no global either: each key
// takes it from its host (CalculatorHost::DecimalMark) and hands it to
// ParseReal and FormatReal.

// 0.1 x 2^-16444 is the smallest subnormal (2^-16445) and 0.1...1 x 2^16384
// the largest finite value (just below 2^16384).
inline constexpr mpfr_exp_t kExtendedEmin = -16444;
inline constexpr mpfr_exp_t kExtendedEmax = 16384;

// Sets the range again and clears MPFR's flags, so that after a fault the
// thread is as at its first key (no engine code reads the flags). Code that
// changes MPFR's range on an engine thread for computations of its own calls
// this afterwards.
void ResetFloatEnvironment();

// Whether ResetFloatEnvironment has run on this thread; only
// UseFloatEnvironment reads it.
extern constinit thread_local bool tFloatEnvironmentSet;

// Sets the extended range on this thread unless the engine has already done
// so here: inline, one test of a thread-local flag.
inline void UseFloatEnvironment()
{
    if (!tFloatEnvironmentSet) [[unlikely]]
        ResetFloatEnvironment();
}

struct FloatEnvironment {
    mpfr_exp_t Emin;
    mpfr_exp_t Emax;
    bool operator==(const FloatEnvironment&) const = default;
};

// MPFR's range on this thread.
FloatEnvironment ReadFloatEnvironment();

// True when this thread's range is the extended one.
bool IsStartUpFloatEnvironment();

// Each of these resets the environment and then throws its error kind, so the
// next key computes as if no fault had happened.
[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();
