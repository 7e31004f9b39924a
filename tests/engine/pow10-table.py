#!/usr/bin/env python3
"""The power-of-ten tables of engine/Pow10.h, computed outside the engine.

Each power is rounded once, in exact rational arithmetic, to the nearest
extended value (64-bit significand, ties to even) and printed as the
significand and the biased exponent that Extended::FromBits takes.

    tests/engine/pow10-table.py
"""

BIAS = 16383


def nearest_extended(n):
    """(significand, biased exponent) of 10^n rounded to 64 bits, n >= 0."""
    value = 10**n
    e = value.bit_length() - 1  # 2^e <= value < 2^(e+1)
    shift = e - 63
    if shift <= 0:
        return value << -shift, e + BIAS
    whole, rest = divmod(value, 1 << shift)
    half = 1 << (shift - 1)
    if rest > half or (rest == half and whole % 2 == 1):
        whole += 1
    if whole == 1 << 64:  # the rounding carried into a new binade
        whole >>= 1
        e += 1
    return whole, e + BIAS


def table(name, exponents):
    print(f"// {', '.join('10^%d' % n for n in exponents[:2])} .. 10^{exponents[-1]}")
    print(f"inline constexpr std::array<Extended, {len(exponents)}> {name} = {{")
    for n in exponents:
        significand, biased = nearest_extended(n)
        print(f"    Extended::FromBits(0x{significand:016X}, 0x{biased:04X}), // 1e{n}")
    print("};")


table("kPow10Small", list(range(32)))
table("kPow10Medium", [32 * k for k in range(1, 16)])
table("kPow10Large", [512 * k for k in range(1, 10)])
