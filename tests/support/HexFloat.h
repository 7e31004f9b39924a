#pragma once

#include <cstdio>
#include <string>

// An extended value in decimal and hex, so a one-ulp difference shows.
inline std::string Describe(long double v)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.21Lg (%La)", v, v);
    return buffer;
}
