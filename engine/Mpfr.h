#pragma once

#include <mpfr.h>

// The MPFR functions the engine calls, and the one place they are found.
//
// Where the program links MPFR as a shared library (Linux), the engine loads
// it, and GMP under it, at its first operation instead of the program
// loading both at start: they were 1.6% of the time to the first frame, and
// no key has been pressed by then. Elsewhere (Windows, the static builds)
// these are MPFR's own functions, linked in. The package names libmpfr6 by
// hand (debian/control), at the version the newest of these came with.
#define HM_MPFR_FUNCTIONS(X)                                                                                           \
    X(Add, mpfr_add)                                                                                                   \
    X(Sub, mpfr_sub)                                                                                                   \
    X(Mul, mpfr_mul)                                                                                                   \
    X(Div, mpfr_div)                                                                                                   \
    X(Fmod, mpfr_fmod)                                                                                                 \
    X(Sqrt, mpfr_sqrt)                                                                                                 \
    X(Sin, mpfr_sin)                                                                                                   \
    X(Cos, mpfr_cos)                                                                                                   \
    X(Subnormalize, mpfr_subnormalize)                                                                                 \
    X(GetEmin, mpfr_get_emin)                                                                                          \
    X(GetEmax, mpfr_get_emax)                                                                                          \
    X(SetEmin, mpfr_set_emin)                                                                                          \
    X(SetEmax, mpfr_set_emax)                                                                                          \
    X(ClearFlags, mpfr_clear_flags)                                                                                    \
    X(FreeCache2, mpfr_free_cache2)                                                                                    \
    X(BuildoptTlsP, mpfr_buildopt_tls_p)

struct MpfrFunctions {
#define HM_MPFR_MEMBER(member, function) decltype(&function) member;
    HM_MPFR_FUNCTIONS(HM_MPFR_MEMBER)
#undef HM_MPFR_MEMBER
};

// The functions; where HM_MPFR_LIBRARY names the file, the first call loads
// it. Where it cannot be loaded (an installation without it), throws
// EInvalidOp with the reason as its detail: the key that needed it fails,
// and the next tries again.
const MpfrFunctions& Mpfr();
