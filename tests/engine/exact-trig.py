#!/usr/bin/env python3
"""Expected displays of sin, cos, tan and cot of big angles, computed outside
the engine.

Each step is worked in exact rational arithmetic and rounded to the nearest
extended value (64-bit significand, ties to even): the angle
a = (3.14 * x) / 180 with 3.14 the double nearest it, then sin a and cos a
(mpmath at 600 bits, far beyond the 64 kept), then tan = sin / cos and
cot = cos / sin. The display follows the calculator's text rule: the value
scaled to an 18-digit integer (one rounded multiply by a power of ten,
then rounded to an integer), the 16th digit deciding the 15 kept.

    tests/engine/exact-trig.py
"""
from fractions import Fraction

import mpmath

mpmath.mp.prec = 600


def nearest(x, bits=64):
    """x rounded to `bits` significant bits, ties to even (no range limits:
    every value here is far inside the extended range)."""
    x = Fraction(x)
    if x == 0:
        return x
    sign = -1 if x < 0 else 1
    x = abs(x)
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** e > x:
        e -= 1
    quantum = Fraction(2) ** (e - bits + 1)
    units = x / quantum
    whole = units.numerator // units.denominator
    rest = units - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    return sign * whole * quantum


def rational(m):
    sign, man, exp, _ = mpmath.mpf(m)._mpf_
    return (-1 if sign else 1) * Fraction(int(man)) * Fraction(2) ** exp


def rint(x):
    whole = x.numerator // x.denominator
    rest = x - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    return whole


def display(v):
    """The 15-digit text of an extended value v, with ',' as the mark."""
    if v == 0:
        return "0"
    a = abs(v)
    E = 0  # 10^(E-1) <= a < 10^E
    while Fraction(10) ** E <= a:
        E += 1
    while Fraction(10) ** (E - 1) > a:
        E -= 1
    n = 18 - E
    assert 0 <= n < 32 or -32 < n < 0
    scale = nearest(Fraction(10) ** abs(n))
    s = rint(nearest(a * scale if n >= 0 else a / scale))
    if s >= 10**18:
        s = rint(nearest(Fraction(s, 10)))
        E += 1
    digits = str(s)
    assert len(digits) == 18
    kept = int(digits[:15]) + (1 if digits[15] >= "5" else 0)
    if kept == 10**15:
        kept, E = 10**14, E + 1
    d = str(kept).rstrip("0") or "0"
    sign = "-" if v < 0 else ""
    if -3 <= E <= 15:
        if E <= 0:
            return sign + "0," + "0" * -E + d
        if len(d) <= E:
            return sign + d + "0" * (E - len(d))
        return sign + d[:E] + "," + d[E:]
    body = d[0] + ("," + d[1:] if len(d) > 1 else "")
    return f"{sign}{body}E{E - 1}"


def displays(x):
    angle = nearest(nearest(Fraction(3.14) * x) / 180)
    sine = nearest(rational(mpmath.sin(mpmath.mpf(angle.numerator) / angle.denominator)))
    cosine = nearest(rational(mpmath.cos(mpmath.mpf(angle.numerator) / angle.denominator)))
    return {
        "sin": display(sine),
        "cos": display(cosine),
        "tan": display(nearest(sine / cosine)),
        "cot": display(nearest(cosine / sine)),
    }


for exponent in (9, 12, 15, 18):
    for key, text in displays(Fraction(10) ** exponent).items():
        print(f'{{{{"1E{exponent}", "{key}"}}, "{text}"}},')
