#include "Pow10.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// strtold is correctly rounded in glibc and reads "1e<n>" the same in every
// locale (there is no decimal point), so it is an independent oracle.
long double Reference(int exponent)
{
    const std::string text = "1e" + std::to_string(exponent);
    return std::strtold(text.c_str(), nullptr);
}

TEST(Pow10, TablesAreExactlyRoundedPowers)
{
    for (std::size_t k = 0; k < kPow10Small.size(); ++k)
        EXPECT_EQ(kPow10Small[k], Reference(static_cast<int>(k))) << "10^" << k;
    for (std::size_t k = 0; k < kPow10Medium.size(); ++k)
        EXPECT_EQ(kPow10Medium[k], Reference(32 * static_cast<int>(k + 1))) << "10^" << 32 * (k + 1);
    for (std::size_t k = 0; k < kPow10Large.size(); ++k)
        EXPECT_EQ(kPow10Large[k], Reference(512 * static_cast<int>(k + 1))) << "10^" << 512 * (k + 1);
}

// The hex literals are the documented factor order worked in exact rational
// arithmetic, each power and each product rounded to 64 bits, ties to even:
// tests/engine/exact-scale.py prints them.
TEST(Pow10, ScaleAppliesFactorsInOrder)
{
    EXPECT_EQ(ScaleByPowerOfTen(3.0L, 0), 3.0L);
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, 27), 1e27L); // exact
    // 10^4932: 10^4 * 10^320 * 10^4608, each product rounded.
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, 4932), 0xd.72cb2a95c7ef6cdp+16380L);
    EXPECT_EQ(ScaleByPowerOfTen(5.0L, -1), 0.5L);
    // All three factors divide: ((x / 10^31) / 10^480) / 10^4608. For x = 1
    // the result is below the smallest subnormal; near the top of the range
    // it is one ulp above the correctly rounded 0x8.4857ee0a887a791p-625,
    // which only this order of roundings gives.
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, -5119), 0.0L);
    EXPECT_EQ(ScaleByPowerOfTen(0x1p16383L, -5119), 0x8.4857ee0a887a792p-625L);
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, -5120), 0.0L);
    EXPECT_EQ(ScaleByPowerOfTen(1e300L, -1000000), 0.0L);
}

} // namespace
