#pragma once

#include "Mpfr.h"

#include <string>

// The engine's floating-point environment, and the one module that sets it.
//
// MPFR's exponent range is the extended format's, with its subnormals. MPFR
// keeps that range per thread, and any code of the process may change it on
// any thread (a plug-in with MPFR computations of its own), so the engine
// makes sure of it wherever its arithmetic is entered: every operation of
// Extended.cpp calls UseFloatEnvironment first, which compares the live
// range with the extended one and sets it where it differs. ParseReal,
// FormatReal and the keys reach MPFR only through those operations. No
// program or test needs a set-up call of its own, and no flag can go stale.
// The engine leaves its range set: code that wants another sets its own
// where it computes, as MPFR's discipline asks of everyone. Every operation
// names its rounding (to nearest, ties to even) and precision (64 bits)
// itself, so the range is the only setting. Faults are detected in code from
// the operands and results; MPFR's sticky flags are never read, so nothing
// keeps or restores them.
//
// The processor's own modes (flush-to-zero, denormals-are-zero, rounding)
// reach nothing here: no value passes through the processor's floating-point
// arithmetic (the store into a register is integer code, ToDouble).
//
// The engine's other setting, the DecimalMark, is no global either: each key
// takes it from its host (CalculatorHost::DecimalMark) and hands it to
// ParseReal and FormatReal.

// 0.1 x 2^-16444 is the smallest subnormal (2^-16445) and 0.1...1 x 2^16384
// the largest finite value (just below 2^16384).
inline constexpr mpfr_exp_t kExtendedEmin = -16444;
inline constexpr mpfr_exp_t kExtendedEmax = 16384;

// Sets the range and clears MPFR's flags, so that after a fault the thread is
// as at its first key (no engine code reads the flags).
void ResetFloatEnvironment();

// Sets the extended range on this thread; the first time on a thread, also
// arranges for MPFR's caches of the thread to be freed when it ends.
void SetExtendedRange();

// Makes sure the thread's range is the extended one: inline, two reads of
// MPFR's thread-local range, and a call to set it only where it differs (a
// thread's first key, or a range changed by other code since the last).
inline void UseFloatEnvironment()
{
    const MpfrFunctions& mpfr = Mpfr();
    if (mpfr.GetEmin() != kExtendedEmin || mpfr.GetEmax() != kExtendedEmax) [[unlikely]]
        SetExtendedRange();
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
// The same, for a fault of the engine itself: the user sees the invalid
// operation's box; detail, developer's English, goes with the error
// (ECalculatorError::Detail) for the window to write to stderr.
[[noreturn]] void RaiseInvalidOp(const std::string& detail);
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();
