#include "FloatEnv.h"

#include "Errors.h"

// Constant-initialised, so reading it needs no thread-local init call.
constinit thread_local bool tFloatEnvironmentSet = false;

void ResetFloatEnvironment()
{
    mpfr_set_emin(kExtendedEmin);
    mpfr_set_emax(kExtendedEmax);
    mpfr_clear_flags();
    tFloatEnvironmentSet = true;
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
