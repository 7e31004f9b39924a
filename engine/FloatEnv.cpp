#include "FloatEnv.h"

#include "Errors.h"

namespace {

constexpr mpfr_flags_t kFaultFlags = MPFR_FLAGS_NAN | MPFR_FLAGS_ERANGE | MPFR_FLAGS_DIVBY0 | MPFR_FLAGS_OVERFLOW;

} // namespace

void SetUpFloatEnvironment()
{
    mpfr_set_emin(kExtendedEmin);
    mpfr_set_emax(kExtendedEmax);
    mpfr_clear_flags();
}

FloatEnvironment ReadFloatEnvironment()
{
    return {mpfr_get_emin(), mpfr_get_emax(), mpfr_flags_save()};
}

bool IsStartUpFloatEnvironment()
{
    const FloatEnvironment env = ReadFloatEnvironment();
    return env.Emin == kExtendedEmin && env.Emax == kExtendedEmax && (env.Flags & kFaultFlags) == 0;
}

void RaiseInvalidOp()
{
    SetUpFloatEnvironment();
    throw EInvalidOp();
}

void RaiseZeroDivide()
{
    SetUpFloatEnvironment();
    throw EZeroDivide();
}

void RaiseOverflow()
{
    SetUpFloatEnvironment();
    throw EOverflow();
}

FloatFlagsGuard::FloatFlagsGuard() : saved_(mpfr_flags_save()) {}

FloatFlagsGuard::~FloatFlagsGuard()
{
    mpfr_flags_restore(saved_, MPFR_FLAGS_ALL);
}
