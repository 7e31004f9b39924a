#pragma once

#include <mpfr.h>

// The MPFR functions the engine calls, and the one place they are found.
//
// Where the program links MPFR as a shared library (Linux), the engine loads
// it, and GMP under it, at its first operation instead of the program
// loading both at start: they were 1.6% of the time to the first frame, and
// no key has been pressed by then. Elsewhere (Windows, the static builds)
// these are MPFR's own functions, linked in.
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

// True where MPFR is loaded at the first operation (HM_MPFR_LIBRARY names
// the file).
#ifdef HM_MPFR_LIBRARY
inline constexpr bool kMpfrOnDemand = true;
#else
inline constexpr bool kMpfrOnDemand = false;
#endif

// The functions; the first call loads the library where it is loaded on
// demand. Throws std::runtime_error, saying why, where it cannot be loaded
// (an installation without it): the key that needed it fails with that.
const MpfrFunctions& Mpfr();
