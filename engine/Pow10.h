#pragma once

#include "Extended.h"

#include <array>

// Powers of ten as extended values. Each entry is the exact power rounded once
// to the nearest extended value, ties to even (exact up to 10^27, whose odd
// part 5^27 still fits 64 bits); building them by repeated multiplication
// would accumulate rounding error. tests/engine/pow10-table.py prints them in
// exact integer arithmetic.

// 10^0 .. 10^31
inline constexpr std::array<Extended, 32> kPow10Small = {
    Extended::FromBits(0x8000000000000000, 0x3FFF), // 1e0
    Extended::FromBits(0xA000000000000000, 0x4002), // 1e1
    Extended::FromBits(0xC800000000000000, 0x4005), // 1e2
    Extended::FromBits(0xFA00000000000000, 0x4008), // 1e3
    Extended::FromBits(0x9C40000000000000, 0x400C), // 1e4
    Extended::FromBits(0xC350000000000000, 0x400F), // 1e5
    Extended::FromBits(0xF424000000000000, 0x4012), // 1e6
    Extended::FromBits(0x9896800000000000, 0x4016), // 1e7
    Extended::FromBits(0xBEBC200000000000, 0x4019), // 1e8
    Extended::FromBits(0xEE6B280000000000, 0x401C), // 1e9
    Extended::FromBits(0x9502F90000000000, 0x4020), // 1e10
    Extended::FromBits(0xBA43B74000000000, 0x4023), // 1e11
    Extended::FromBits(0xE8D4A51000000000, 0x4026), // 1e12
    Extended::FromBits(0x9184E72A00000000, 0x402A), // 1e13
    Extended::FromBits(0xB5E620F480000000, 0x402D), // 1e14
    Extended::FromBits(0xE35FA931A0000000, 0x4030), // 1e15
    Extended::FromBits(0x8E1BC9BF04000000, 0x4034), // 1e16
    Extended::FromBits(0xB1A2BC2EC5000000, 0x4037), // 1e17
    Extended::FromBits(0xDE0B6B3A76400000, 0x403A), // 1e18
    Extended::FromBits(0x8AC7230489E80000, 0x403E), // 1e19
    Extended::FromBits(0xAD78EBC5AC620000, 0x4041), // 1e20
    Extended::FromBits(0xD8D726B7177A8000, 0x4044), // 1e21
    Extended::FromBits(0x878678326EAC9000, 0x4048), // 1e22
    Extended::FromBits(0xA968163F0A57B400, 0x404B), // 1e23
    Extended::FromBits(0xD3C21BCECCEDA100, 0x404E), // 1e24
    Extended::FromBits(0x84595161401484A0, 0x4052), // 1e25
    Extended::FromBits(0xA56FA5B99019A5C8, 0x4055), // 1e26
    Extended::FromBits(0xCECB8F27F4200F3A, 0x4058), // 1e27
    Extended::FromBits(0x813F3978F8940984, 0x405C), // 1e28
    Extended::FromBits(0xA18F07D736B90BE5, 0x405F), // 1e29
    Extended::FromBits(0xC9F2C9CD04674EDF, 0x4062), // 1e30
    Extended::FromBits(0xFC6F7C4045812296, 0x4065), // 1e31
};

// 10^32, 10^64, .. 10^480: entry k-1 is 10^(32k), k = 1..15
inline constexpr std::array<Extended, 15> kPow10Medium = {
    Extended::FromBits(0x9DC5ADA82B70B59E, 0x4069), // 1e32
    Extended::FromBits(0xC2781F49FFCFA6D5, 0x40D3), // 1e64
    Extended::FromBits(0xEFB3AB16C59B14A3, 0x413D), // 1e96
    Extended::FromBits(0x93BA47C980E98CE0, 0x41A8), // 1e128
    Extended::FromBits(0xB616A12B7FE617AA, 0x4212), // 1e160
    Extended::FromBits(0xE070F78D3927556B, 0x427C), // 1e192
    Extended::FromBits(0x8A5296FFE33CC930, 0x42E7), // 1e224
    Extended::FromBits(0xAA7EEBFB9DF9DE8E, 0x4351), // 1e256
    Extended::FromBits(0xD226FC195C6A2F8C, 0x43BB), // 1e288
    Extended::FromBits(0x81842F29F2CCE376, 0x4426), // 1e320
    Extended::FromBits(0x9FA42700DB900AD2, 0x4490), // 1e352
    Extended::FromBits(0xC4C5E310AEF8AA17, 0x44FA), // 1e384
    Extended::FromBits(0xF28A9C07E9B09C59, 0x4564), // 1e416
    Extended::FromBits(0x957A4AE1EBF7F3D4, 0x45CF), // 1e448
    Extended::FromBits(0xB83ED8DC0795A262, 0x4639), // 1e480
};

// 10^512, 10^1024, .. 10^4608: entry k-1 is 10^(512k), k = 1..9
inline constexpr std::array<Extended, 9> kPow10Large = {
    Extended::FromBits(0xE319A0AEA60E91C7, 0x46A3), // 1e512
    Extended::FromBits(0xC976758681750C17, 0x4D48), // 1e1024
    Extended::FromBits(0xB2B8353B3993A7E4, 0x53ED), // 1e1536
    Extended::FromBits(0x9E8B3B5DC53D5DE5, 0x5A92), // 1e2048
    Extended::FromBits(0x8CA554C020A1F0A6, 0x6137), // 1e2560
    Extended::FromBits(0xF9895D25D88B5A8B, 0x67DB), // 1e3072
    Extended::FromBits(0xDD5DC8A2BF27F3F8, 0x6E80), // 1e3584
    Extended::FromBits(0xC46052028A20979B, 0x7525), // 1e4096
    Extended::FromBits(0xAE3511626ED559F0, 0x7BCA), // 1e4608
};

// x * 10^n with up to three table factors, each multiply or divide rounded to
// 64 bits: 10^(n mod 32), then 10^(32 * ((n div 32) mod 16)), then
// 10^(512 * (n div 512)). A negative n of -5120 or less gives 0; ParseReal,
// whose long mantissas keep a value there, divides by 10^4608 first until n
// is above -5120.
Extended ScaleByPowerOfTen(Extended x, long long n);
