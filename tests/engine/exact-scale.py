#!/usr/bin/env python3
"""Expected values for the scaling tests, computed outside the engine.

Exact rational arithmetic (fractions): each power of ten is rounded once to
the nearest 64-bit-significand extended value, ties to even, and each
multiply or divide of the documented factor order is exact and then rounded
the same way. Prints each case as glibc's %La text, the form the tests'
failure messages use, next to the correctly rounded x * 10^n.

    tests/engine/exact-scale.py
"""
from fractions import Fraction

MIN_EXPONENT = -16382  # of the smallest normal extended value


def binade(x):
    """e with 2^e <= x < 2^(e+1), for x > 0."""
    e = x.numerator.bit_length() - x.denominator.bit_length()
    while Fraction(2) ** e > x:
        e -= 1
    while Fraction(2) ** (e + 1) <= x:
        e += 1
    return e


def round_extended(x):
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    x = abs(x)
    quantum = Fraction(2) ** (max(binade(x), MIN_EXPONENT) - 63)
    units = x / quantum
    whole = units.numerator // units.denominator
    rest = units - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    value = whole * quantum
    assert value < Fraction(2) ** 16384, "overflow"
    return sign * value


def hex_text(x):
    """glibc's %La for a long double: one hex digit 8..f, then 60 bits."""
    if x == 0:
        return "0x0p+0"
    sign = "-" if x < 0 else ""
    x = abs(x)
    e = max(binade(x), MIN_EXPONENT)
    significand = x / Fraction(2) ** (e - 63)
    assert significand.denominator == 1
    m = significand.numerator
    fraction = ("%015x" % (m & (2**60 - 1))).rstrip("0")
    return "%s0x%x%sp%+d" % (sign, m >> 60, "." + fraction if fraction else "", e - 3)


def power(k):
    return round_extended(Fraction(10) ** k)


def scale(x, n):
    """x * 10^n: 10^(m mod 32), then 10^(32 ((m div 32) mod 16)), then 10^(512 (m div 512))."""
    m = abs(n)
    factors = [power(m % 32)]
    if (m // 32) % 16:
        factors.append(power(32 * ((m // 32) % 16)))
    if m // 512:
        factors.append(power(512 * (m // 512)))
    for f in factors:
        x = round_extended(x / f if n < 0 else x * f)
    return x


CASES = [
    ("1", 500),
    ("1", 4932),
    ("1", -400),
    ("1", -5119),
    ("2^16383", -5119),
]

for text, n in CASES:
    x = Fraction(2) ** 16383 if text == "2^16383" else Fraction(int(text))
    got = scale(x, n)
    exact = round_extended(x * Fraction(10) ** n)
    note = "" if got == exact else "  (correctly rounded: %s)" % hex_text(exact)
    print("%s * 10^%d = %sL%s" % (text, n, hex_text(got), note))
