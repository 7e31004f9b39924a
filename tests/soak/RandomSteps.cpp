#include "RandomSteps.h"

#include "KeyRules.h"

#include <cstdlib>
#include <iterator>

namespace {

// Texts at the edges of the rules: register and extended limits, 32-bit
// limits, factorial and power limits, angles whose tangent faults, digit
// text for the conversion keys, and text that is no number at all.
// clang-format off
const char* const kEdgeTexts[] = {
    "", "0", "-0", ",", "-,", "1E", ",E5", "1E400", "1E309", "1E308", "-1E308", "1,7976931348623157E308",
    "1E4932", "1E4933", "1E-320", "1E-400", "4,9E-324", "2147483647", "-2147483648", "2147483648", "12", "13",
    "1754", "1755", "-1", "$FFFFFFFF", "$80000000", "0x1f", "FFFFFFFF", "80000000", "ff", "101", "777",
    "11111111111111111111111111111111", "37777777777", "1E10", "1E300", "1E25", "90", "180", "-4", "2,5",
    "1.5", "abc", "Sıfır", "%s%n", "  7 ", "999999999999999,5", "0,00001",
};
// clang-format on

} // namespace

std::string RandomSteps::NumberText()
{
    std::string t;
    if (Below(4) == 0)
        t += Below(2) == 0 ? '-' : '+';
    const std::size_t digits = Below(21);
    for (std::size_t i = 0; i < digits; ++i)
        t += static_cast<char>('0' + Below(10));
    if (Below(3) == 0) {
        t += Below(2) == 0 ? ',' : '.';
        for (std::size_t i = Below(8); i > 0; --i)
            t += static_cast<char>('0' + Below(10));
    }
    if (Below(4) == 0) {
        t += 'E';
        if (Below(2) == 0)
            t += '-';
        for (std::size_t i = Below(5); i > 0; --i)
            t += static_cast<char>('0' + Below(10));
    }
    return t;
}

// Valid UTF-8 without NUL, so that a window display holds the same bytes:
// ASCII, Latin and Turkish letters, other BMP characters and emoji.
std::string RandomSteps::NoiseText()
{
    std::string t;
    for (std::size_t i = Below(13); i > 0; --i) {
        const std::size_t kind = Below(10);
        char32_t c;
        if (kind < 5)
            c = static_cast<char32_t>(1 + Below(0x7F));
        else if (kind < 8)
            c = static_cast<char32_t>(0x80 + Below(0x100));
        else if (kind < 9)
            c = static_cast<char32_t>(0xE000 + Below(0x2000)); // past the surrogates
        else
            c = static_cast<char32_t>(0x1F600 + Below(0x50));
        if (c < 0x80) {
            t += static_cast<char>(c);
        } else if (c < 0x800) {
            t += static_cast<char>(0xC0 | (c >> 6));
            t += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            t += static_cast<char>(0xE0 | (c >> 12));
            t += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            t += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            t += static_cast<char>(0xF0 | (c >> 18));
            t += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            t += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            t += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return t;
}

std::string RandomSteps::Next()
{
    const std::size_t roll = Below(100);
    if (roll < 70)
        return AllKeys()[Below(AllKeys().size())].Caption;
    if (roll < 80)
        return "set:" + std::string(kEdgeTexts[Below(std::size(kEdgeTexts))]);
    if (roll < 90)
        return "set:" + NumberText();
    if (roll < 93)
        return "set:" + NoiseText();
    if (roll < 99 || !ChangeMark) {
        // Typed at the end of the display; never a caption, never a step prefix.
        static const char kTyped[] = "0123456789,.-+E $xAF";
        // Two statements: the operands of one + may be drawn in either order,
        // and compilers for other processors do draw them the other way.
        const char first = kTyped[Below(sizeof kTyped - 1)];
        const char second = kTyped[Below(sizeof kTyped - 1)];
        return {first, second};
    }
    return Below(2) == 0 ? "mark:," : "mark:.";
}

std::uint64_t SoakSeed()
{
    const char* seed = std::getenv("HM_SOAK_SEED");
    return seed != nullptr ? std::strtoull(seed, nullptr, 0) : 20261222;
}

long SoakCount(const char* name, long fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::strtol(value, nullptr, 0) : fallback;
}
