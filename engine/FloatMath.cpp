#include "FloatMath.h"

#include "FloatEnv.h"

#include <cmath>

namespace {

// A long double rounds to infinity as a double exactly when its magnitude is
// at least DBL_MAX plus half an ulp, 2^1024 - 2^970 (the tie rounds up, since
// DBL_MAX has an odd significand). The value is exact in extended.
constexpr long double kDoubleOverflowThreshold = 0x1.fffffffffffff8p+1023L;

constexpr long double kTwoTo63 = 0x1p63L;

} // namespace

double RoundToRegister(long double x)
{
    if (std::fabs(x) >= kDoubleOverflowThreshold)
        RaiseOverflow();
    return static_cast<double>(x);
}

long double CheckedProduct(long double a, long double b)
{
    long double p = a * b;
    PinValue(p);
    if (std::isinf(p))
        RaiseOverflow();
    return p;
}

long double CheckedQuotient(long double a, long double b)
{
    if (b == 0.0L) {
        if (a == 0.0L)
            RaiseInvalidOp();
        RaiseZeroDivide();
    }
    long double q = a / b;
    PinValue(q);
    if (std::isinf(q))
        RaiseOverflow();
    return q;
}

long double CheckedSqrt(long double x)
{
    if (x < 0.0L)
        RaiseInvalidOp();
    return std::sqrt(x);
}

long double Sine(long double a)
{
    // fsin leaves arguments of 2^63 and more unreduced; the calculator's rule
    // for them is a plain 0.
    if (std::fabs(a) >= kTwoTo63)
        return 0.0L;
    return std::sin(a);
}

long double Cosine(long double a)
{
    if (std::fabs(a) >= kTwoTo63)
        return 0.0L;
    return std::cos(a);
}

std::int64_t TruncToInt64(long double x)
{
    const long double t = std::trunc(x);
    // -2^63 fits; 2^63 does not. Checked before converting, because an
    // out-of-range conversion is undefined behaviour.
    if (!(t >= -kTwoTo63 && t < kTwoTo63))
        RaiseInvalidOp();
    return static_cast<std::int64_t>(t);
}
