#include "Pow10.h"

Extended ScaleByPowerOfTen(Extended x, long long n)
{
    // 10^0 leaves x as it is, not even rounded.
    if (n == 0)
        return x;
    // The rule for n <= -5120: 0, without dividing.
    const bool negative = n < 0;
    long long m = negative ? -n : n;
    if (negative && m >= 5120)
        return 0.0;
    // No caller passes a positive n of 5120 or more; should one, take whole
    // 10^4608 factors off the top rather than index past the table.
    while (m / 512 > 9) {
        x = x * kPow10Large[8];
        m -= 4608;
    }
    // The factors in a fixed order, smallest first, so results are
    // reproducible to the last bit.
    const auto apply = [&](Extended factor) { x = negative ? x / factor : x * factor; };
    apply(kPow10Small[static_cast<std::size_t>(m % 32)]);
    if (const long long k = (m / 32) % 16; k != 0)
        apply(kPow10Medium[static_cast<std::size_t>(k - 1)]);
    if (const long long k = m / 512; k != 0)
        apply(kPow10Large[static_cast<std::size_t>(k - 1)]);
    return x;
}
