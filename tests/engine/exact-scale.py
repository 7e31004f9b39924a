#!/usr/bin/env python3
"""Expected values for the scaling tests, computed outside the engine.

Exact rational arithmetic (fractions): each power of ten is rounded once to
the nearest 64-bit-significand extended value, ties to even, and each
multiply or divide of the documented factor order is exact and then rounded
the same way. Prints each case as glibc's %La text, the form the tests'
failure messages use, next to the correctly rounded x * 10^n.

Then ParseReal's value steps on long mantissas whose scale is -5120 or
less: each mantissa digit accumulated with a multiply and an add, each
rounded; the mantissa divided by 10^4608 while the scale stays at -5120 or
below; then the table factors as above. A run of k digits d is printed as
<k ds>.

    tests/engine/exact-scale.py
"""
import sys
from fractions import Fraction

# The long mantissas have more than Python's default 4300 digits.
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)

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


def accumulate(digits):
    acc = Fraction(0)
    for d in digits:
        acc = round_extended(acc * 10)
        acc = round_extended(acc + int(d))
    return acc


def parse(text):
    """ParseReal's value of a text "[-]D,F[E-X]" with ',' as the mark."""
    negative = text.startswith("-")
    mantissa, _, exponent = text.lstrip("-").partition("E")
    whole, _, fraction = mantissa.partition(",")
    digits = whole + fraction
    n = int(exponent or "0") - len(fraction)
    exact = round_extended(Fraction(int(digits)) * Fraction(10) ** n)
    acc = accumulate(digits)
    while n <= -5120 and acc != 0:
        acc = round_extended(acc / power(4608))
        n += 4608
    x = scale(acc, n) if acc != 0 else Fraction(0)
    return (-x if negative else x), (-exact if negative else exact)


def short(text):
    """A long run of one digit written as <k Ds>."""
    out, i = "", 0
    while i < len(text):
        j = i
        while j < len(text) and text[j] == text[i]:
            j += 1
        out += text[i:j] if j - i < 8 else "<%d %ss>" % (j - i, text[i])
        i = j
    return out


PARSE_CASES = [
    "1," + "0" * 4830 + "E-290",
    "-1," + "0" * 4830 + "E-290",
    "3," + "3" * 4800 + "E-400",
    "1," + "0" * 4900 + "E-4940",
    "36," + "0" * 4900 + "E-4952",
    "19," + "0" * 4900 + "E-4952",
    "18," + "0" * 4900 + "E-4952",
    "1," + "0" * 4900 + "E-4999",
]

for text in PARSE_CASES:
    got, exact = parse(text)
    note = "" if got == exact else "  (correctly rounded: %s)" % hex_text(exact)
    print("%s = %sL%s" % (short(text), hex_text(got), note))
