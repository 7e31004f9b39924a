#pragma once

#include <mpfr.h>

// The one module that sets up the arithmetic's settings and reads and clears
// its flags.
//
// The start-up environment: MPFR's exponent range is the extended format's,
// with its subnormals, and no flag is pending. Every operation names its
// rounding (to nearest, ties to even) and precision (64 bits) itself, so
// nothing else is global. Faults are detected in code from the operands and
// results, never from the sticky flags.

// 0.1 x 2^-16444 is the smallest subnormal (2^-16445) and 0.1...1 x 2^16384
// the largest finite value (just below 2^16384).
inline constexpr mpfr_exp_t kExtendedEmin = -16444;
inline constexpr mpfr_exp_t kExtendedEmax = 16384;

// Sets the exponent range and clears every flag.
void SetUpFloatEnvironment();

struct FloatEnvironment {
    mpfr_exp_t Emin;
    mpfr_exp_t Emax;
    mpfr_flags_t Flags;
    bool operator==(const FloatEnvironment&) const = default;
};

FloatEnvironment ReadFloatEnvironment();

// True when the range is the extended one and no invalid (NaN), range-error,
// division-by-zero or overflow flag is pending (inexact and underflow do not
// matter).
bool IsStartUpFloatEnvironment();

// Each of these sets the start-up environment up again and then throws its
// error kind, so the next key computes as if no fault had happened.
[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();

// Saves the flags and puts them back on leaving the scope, so a routine that
// may overflow internally (and then rejects its input) leaves them as it
// found them. Two library calls; no heap.
class FloatFlagsGuard {
public:
    FloatFlagsGuard();
    ~FloatFlagsGuard();
    FloatFlagsGuard(const FloatFlagsGuard&) = delete;
    FloatFlagsGuard& operator=(const FloatFlagsGuard&) = delete;

private:
    mpfr_flags_t saved_;
};
