#pragma once

#include <array>

// Powers of ten as extended values. Each entry is the exact power rounded once
// to the nearest extended value by the compiler's literal conversion (exact up
// to 10^27, whose odd part 5^27 still fits 64 bits); building them by repeated
// multiplication would accumulate rounding error.

// 10^0 .. 10^31
inline constexpr std::array<long double, 32> kPow10Small = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
    1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L,
};

// 10^32, 10^64, .. 10^480: entry k-1 is 10^(32k), k = 1..15
inline constexpr std::array<long double, 15> kPow10Medium = {
    1e32L, 1e64L, 1e96L, 1e128L, 1e160L, 1e192L, 1e224L, 1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L,
};

// 10^512, 10^1024, .. 10^4608: entry k-1 is 10^(512k), k = 1..9
inline constexpr std::array<long double, 9> kPow10Large = {
    1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L,
};

// x * 10^n with up to three table factors, each multiply or divide rounded to
// 64 bits: 10^(n mod 32), then 10^(32 * ((n div 32) mod 16)), then
// 10^(512 * (n div 512)). A negative n of -5120 or less gives 0 (the callers'
// values there are far below the smallest subnormal anyway).
long double ScaleByPowerOfTen(long double x, long long n);
