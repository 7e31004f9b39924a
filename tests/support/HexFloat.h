#pragma once

#include "Extended.h"
#include "ExtendedMpfr.h"

#include <mpfr.h>

#include <ostream>
#include <string>

// An extended value in decimal and hex, so a one-ulp difference shows.
inline std::string Describe(Extended v)
{
    mpfr_t x;
    mpfr_init2(x, 64);
    SetMpfr(x, v);
    char buffer[128];
    mpfr_snprintf(buffer, sizeof buffer, "%.21Rg (%Ra)", x, x);
    mpfr_clear(x);
    return buffer;
}

// GoogleTest prints Extended values in failure messages through this.
inline void PrintTo(const Extended& v, std::ostream* os)
{
    *os << Describe(v);
}

// "0x1p63"_ext, "1e-4940"_ext, "999999999999999.4"_ext: ExtendedFromText.
inline Extended operator""_ext(const char* text, std::size_t)
{
    return ExtendedFromText(text);
}
