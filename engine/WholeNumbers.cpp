#include "WholeNumbers.h"

#include "FloatMath.h"
#include "IntText.h"
#include "RealText.h"

#include <bit>

long double IntegerPower(std::int32_t base, std::int32_t n)
{
    if (n <= 0)
        return 1.0L;
    const long double b = base;
    const auto bits = static_cast<std::uint32_t>(n);
    long double result = 1.0L;
    // From the highest set bit down: square, then multiply if the bit is set.
    for (int bit = 31 - std::countl_zero(bits); bit >= 0; --bit) {
        result = CheckedProduct(result, result);
        if ((bits >> bit) & 1u)
            result = CheckedProduct(result, b);
    }
    return result;
}

long double Factorial(std::int32_t n)
{
    long double acc = 1.0L;
    for (std::int64_t c = 1; c <= n; ++c)
        acc = CheckedProduct(acc, static_cast<long double>(c));
    return acc;
}

std::string FormatWholeNumber(long double v)
{
    if (v >= -2147483648.0L && v <= 2147483647.0L)
        return FormatInt(static_cast<std::int32_t>(v));
    return FormatReal(v);
}
