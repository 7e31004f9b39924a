#pragma once

#include "Extended.h"

#include <mpfr.h>

// Between extended values and MPFR numbers, for code that checks the engine
// against MPFR itself (tests, benchmarks). Written apart from the engine's
// own conversions in Extended.cpp, so that they can serve as an oracle for
// them. Each works in whatever exponent range the thread has and leaves it
// as it found it.

// An MPFR number of the given precision, freed on leaving the scope.
struct MpfrNumber {
    explicit MpfrNumber(mpfr_prec_t precision) { mpfr_init2(x, precision); }
    ~MpfrNumber() { mpfr_clear(x); }
    MpfrNumber(const MpfrNumber&) = delete;
    MpfrNumber& operator=(const MpfrNumber&) = delete;
    mpfr_t x;
};

// The thread's exponent range, widened to MPFR's widest for the scope and
// put back on leaving it, for values far outside the extended range.
class WidestRange {
public:
    WidestRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax())
    {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
    }
    ~WidestRange()
    {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    WidestRange(const WidestRange&) = delete;
    WidestRange& operator=(const WidestRange&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// x rounded once to 64 bits, ties to even, in the extended range and onto
// its subnormal grid: infinity beyond the largest finite value.
Extended FromMpfr(mpfr_srcptr x);

// Sets y to x exactly; y needs a precision of 64 bits or more.
void SetMpfr(mpfr_ptr y, Extended x);

// The extended value of a C floating literal's text, decimal or hex, rounded
// once to 64 bits as GCC rounds a long double literal on x86: "0x1p63",
// "1e-4940", "999999999999999.4".
Extended ExtendedFromText(const char* text);
