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

TEST(Pow10, ScaleAppliesFactorsInOrder)
{
    EXPECT_EQ(ScaleByPowerOfTen(3.0L, 0), 3.0L);
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, 27), 1e27L); // exact
    // 10^4932: 10^4 * 10^320 * 10^4608, each product rounded.
    const long double expected = (1.0L * kPow10Small[4]) * kPow10Medium[9] * kPow10Large[8];
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, 4932), expected);
    EXPECT_EQ(ScaleByPowerOfTen(5.0L, -1), 0.5L);
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, -5119), ((1.0L / kPow10Small[31]) / kPow10Medium[14]) / kPow10Large[8]);
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, -5120), 0.0L);
    EXPECT_EQ(ScaleByPowerOfTen(1e300L, -1000000), 0.0L);
}

} // namespace
