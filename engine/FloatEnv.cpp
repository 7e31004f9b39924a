#include "FloatEnv.h"

#include "Errors.h"

void SetExtendedRange()
{
    mpfr_set_emin(kExtendedEmin);
    mpfr_set_emax(kExtendedEmax);
}

void ResetFloatEnvironment()
{
    SetExtendedRange();
    mpfr_clear_flags();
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

void RaiseInvalidOp(const std::string& detail)
{
    ResetFloatEnvironment();
    throw EInvalidOp(detail);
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
