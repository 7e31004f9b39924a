#include "FloatEnv.h"

#include "Errors.h"

namespace {

// Whether the engine has set the range on this thread. Constant-initialised,
// so reading it costs no guard.
thread_local bool tRangeSet = false;

} // namespace

void UseFloatEnvironment()
{
    if (!tRangeSet)
        ResetFloatEnvironment();
}

void ResetFloatEnvironment()
{
    mpfr_set_emin(kExtendedEmin);
    mpfr_set_emax(kExtendedEmax);
    mpfr_clear_flags();
    tRangeSet = true;
}

FloatEnvironment ReadFloatEnvironment()
{
    return {mpfr_get_emin(), mpfr_get_emax()};
}

bool IsStartUpFloatEnvironment()
{
    const FloatEnvironment env = ReadFloatEnvironment();
    return env.Emin == kExtendedEmin && env.Emax == kExtendedEmax;
}

void RaiseInvalidOp()
{
    ResetFloatEnvironment();
    throw EInvalidOp();
}

void RaiseZeroDivide()
{
    ResetFloatEnvironment();
    throw EZeroDivide();
}

void RaiseOverflow()
{
    ResetFloatEnvironment();
    throw EOverflow();
}
