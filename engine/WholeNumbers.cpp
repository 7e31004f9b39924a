/*
 * Powers and factorials are built through CheckedProduct, so an overflow ends the computation
 * before FormatWholeNumber can choose a layout by range.
 */
#include "WholeNumbers.h"

#include "FloatMath.h"
#include "IntText.h"
#include "RealText.h"

#include <bit>

Extended IntegerPower(std::int32_t base, std::int32_t n)
{
    if (n <= 0)
        return 1.0;
    const Extended b = Extended::FromInteger(base);
    const auto bits = static_cast<std::uint32_t>(n);
    Extended result = 1.0;
    // From the highest set bit down: square, then multiply if the bit is set.
    for (int bit = 31 - std::countl_zero(bits); bit >= 0; --bit) {
        // For n = 10, binary 1010, result runs b, b^2, b^5, b^10; the first squaring is just 1 x
        // 1.
        result = CheckedProduct(result, result);
        if ((bits >> bit) & 1u)
            result = CheckedProduct(result, b);
    }
    return result;
}

Extended Factorial(std::int32_t n)
{
    Extended acc = 1.0;
    for (std::int64_t c = 1; c <= n; ++c)
        acc = CheckedProduct(acc, Extended::FromInteger(c));
    return acc;
}

std::string FormatWholeNumber(Extended v, char mark)
{
    if (v >= -2147483648.0 && v <= 2147483647.0)
        return FormatInt(static_cast<std::int32_t>(TruncateToInteger(v)));
    // Past 15 digits this turns scientific: 20! = 2432902008176640000 gives "2,43290200817664E18"
    // with ',' as mark.
    return FormatReal(v, mark);
}
