#include "ExtendedMpfr.h"

#include "FloatEnv.h"

#include <cstdint>

namespace {

// r, 64 bits rounded in the widest range with ternary value t, brought into
// the extended range and onto its subnormal grid (the second rounding takes
// t into account, so the whole is rounded once), then into the fields.
Extended Finish(mpfr_ptr r, int t)
{
    mpfr_set_emin(kExtendedEmin);
    mpfr_set_emax(kExtendedEmax);
    t = mpfr_check_range(r, t, MPFR_RNDN);
    mpfr_subnormalize(r, t, MPFR_RNDN);
    const bool negative = mpfr_signbit(r) != 0;
    const std::uint16_t sign = negative ? Extended::kSignBit : std::uint16_t{0};
    if (mpfr_nan_p(r))
        return Extended::FromBits(Extended::kLeadingBit | (Extended::kLeadingBit >> 1),
                                  static_cast<std::uint16_t>(sign | Extended::kExponentMask));
    if (mpfr_inf_p(r))
        return Extended::Infinity(negative);
    if (mpfr_zero_p(r))
        return Extended::FromBits(0, sign);
    // r = 0.1... x 2^e = m x 2^(e - 64) with m a 64-bit integer, read as
    // two 32-bit halves (an unsigned long may have only 32 bits).
    const mpfr_exp_t e = mpfr_get_exp(r);
    MpfrNumber m(64);
    mpfr_abs(m.x, r, MPFR_RNDN);
    mpfr_set_exp(m.x, 32);
    const unsigned long high = mpfr_get_ui(m.x, MPFR_RNDZ);
    mpfr_sub_ui(m.x, m.x, high, MPFR_RNDN);
    mpfr_mul_2ui(m.x, m.x, 32, MPFR_RNDN);
    const unsigned long low = mpfr_get_ui(m.x, MPFR_RNDN);
    const std::uint64_t significand = (std::uint64_t{high} << 32) | std::uint64_t{low};
    // A normal value is 1.f x 2^(e - 1); below 2^-16382 it is subnormal.
    const long long biased = e - 1 + Extended::kBias;
    if (biased >= 1)
        return Extended::FromBits(significand, static_cast<std::uint16_t>(sign | biased));
    return Extended::FromBits(significand >> (1 - biased), sign);
}

} // namespace

Extended FromMpfr(mpfr_srcptr x)
{
    const WidestRange widest;
    MpfrNumber r(64);
    const int t = mpfr_set(r.x, x, MPFR_RNDN);
    return Finish(r.x, t);
}

Extended ExtendedFromText(const char* text)
{
    const WidestRange widest;
    MpfrNumber r(64);
    const int t = mpfr_strtofr(r.x, text, nullptr, 0, MPFR_RNDN);
    return Finish(r.x, t);
}

void SetMpfr(mpfr_ptr y, Extended x)
{
    const int sign = x.SignBit() ? -1 : 1;
    if (x.IsNaN()) {
        mpfr_set_nan(y);
        return;
    }
    if (x.IsInf()) {
        mpfr_set_inf(y, sign);
        return;
    }
    if (x.IsZero()) {
        mpfr_set_zero(y, sign);
        return;
    }
    const WidestRange widest;
    // x = Significand x 2^(BinaryExponent(x) - 63) for normal and subnormal
    // values alike; each step is exact at 64 bits or more.
    mpfr_set_ui(y, static_cast<unsigned long>(x.Significand >> 32), MPFR_RNDN);
    mpfr_mul_2ui(y, y, 32, MPFR_RNDN);
    mpfr_add_ui(y, y, static_cast<unsigned long>(x.Significand & 0xFFFFFFFFu), MPFR_RNDN);
    const long long scale =
        x.BiasedExponent() != 0 ? x.BiasedExponent() - Extended::kBias - 63 : 1 - Extended::kBias - 63;
    mpfr_mul_2si(y, y, static_cast<long>(scale), MPFR_RNDN);
    if (sign < 0)
        mpfr_neg(y, y, MPFR_RNDN);
}
