#include "FloatMath.h"

#include "FloatEnv.h"

namespace {

// An extended value rounds to infinity as a double exactly when its magnitude
// is at least DBL_MAX plus half an ulp, 2^1024 - 2^970 (the tie rounds up,
// since DBL_MAX has an odd significand). The value is exact in extended.
constexpr Extended kDoubleOverflowThreshold = Extended::FromBits(0xFFFFFFFFFFFFFC00, Extended::kBias + 1023);

constexpr Extended kTwoTo63 = Extended::FromBits(Extended::kLeadingBit, Extended::kBias + 63);

} // namespace

double RoundToRegister(Extended x)
{
    if (Abs(x) >= kDoubleOverflowThreshold)
        RaiseOverflow();
    return ToDouble(x);
}

Extended CheckedProduct(Extended a, Extended b)
{
    const Extended p = a * b;
    if (p.IsInf())
        RaiseOverflow();
    return p;
}

Extended CheckedQuotient(Extended a, Extended b)
{
    if (b.IsZero()) {
        if (a.IsZero())
            RaiseInvalidOp();
        RaiseZeroDivide();
    }
    const Extended q = a / b;
    if (q.IsInf())
        RaiseOverflow();
    return q;
}

Extended CheckedSqrt(Extended x)
{
    if (x < 0.0)
        RaiseInvalidOp();
    return Sqrt(x);
}

Extended Sine(Extended a)
{
    // The calculator's rule for arguments of 2^63 and more is a plain 0 (the
    // x87 fsin it was first written for left them unreduced).
    if (Abs(a) >= kTwoTo63)
        return 0.0;
    return Sin(a);
}

Extended Cosine(Extended a)
{
    if (Abs(a) >= kTwoTo63)
        return 0.0;
    return Cos(a);
}

std::int64_t TruncToInt64(Extended x)
{
    // -2^63 fits; 2^63 does not. No extended value lies strictly between
    // -2^63 - 1 and -2^63, so the truncated range is the value's range.
    if (!(x >= -kTwoTo63 && x < kTwoTo63))
        RaiseInvalidOp();
    return TruncateToInteger(x);
}
