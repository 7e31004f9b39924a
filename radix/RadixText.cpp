#include "RadixText.h"

#include <cstddef>
#include <string_view>

#include "IntText.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The 4-digit binary text of each hex digit value.
constexpr const char* kBinQuads[16] = {
    "0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
    "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111",
};

// C++20 makes this conversion modular: the bit pattern read as signed.
std::int32_t AsSigned(std::uint32_t bits)
{
    return static_cast<std::int32_t>(bits);
}

// The digits of bits, bitsPerDigit bits at a time, with no leading zero.
std::string UnsignedDigits(std::uint32_t bits, unsigned bitsPerDigit)
{
    if (bits == 0)
        return "0";
    const std::uint32_t mask = (1u << bitsPerDigit) - 1u;
    char buffer[32];
    std::size_t start = sizeof buffer;
    while (bits != 0) {
        buffer[--start] = kHexDigits[bits & mask];
        bits >>= bitsPerDigit;
    }
    return std::string(buffer + start, sizeof buffer - start);
}

// The value of text read as binary digits, modulo 2^32; false at the first
// byte other than '0' or '1'.
bool ReadBinaryDigits(std::string_view text, std::uint32_t& sum)
{
    for (char c : text) {
        if (c != '0' && c != '1')
            return false;
        sum = (sum << 1) | static_cast<std::uint32_t>(c - '0');
    }
    return true;
}

} // namespace

std::int32_t BinStrToInt(const std::string& text)
{
    std::uint32_t sum = 0;
    return ReadBinaryDigits(text, sum) ? AsSigned(sum) : 0;
}

std::int32_t OctStrToInt(const std::string& text)
{
    std::uint32_t sum = 0;
    for (char c : text) {
        const char u = AsciiUpCase(c);
        if (u < '0' || u > '7')
            return 0;
        sum = sum * 8u + static_cast<std::uint32_t>(u - '0');
    }
    return AsSigned(sum);
}

std::int32_t HexCharValue(char c)
{
    // Lower-case letters are not in the table.
    const int value = HexDigitValue(c);
    return (value < 0 || AsciiUpCase(c) != c) ? 0 : value;
}

std::int32_t HexStrToInt(const std::string& text)
{
    std::uint32_t sum = 0;
    for (char c : text) {
        const int value = HexDigitValue(c); // either case: upper-casing is built in
        if (value < 0)
            return 0;
        sum = sum * 16u + static_cast<std::uint32_t>(value);
    }
    return AsSigned(sum);
}

std::string IntToBinStr(std::int32_t value)
{
    if (value <= 0)
        return "0";
    return UnsignedDigits(static_cast<std::uint32_t>(value), 1);
}

std::string IntToOctStr(std::int32_t value)
{
    return UnsignedDigits(static_cast<std::uint32_t>(value), 3);
}

std::string IntToHexStr(std::int32_t value)
{
    return UnsignedDigits(static_cast<std::uint32_t>(value), 4);
}

char BinQuadToHexChar(const std::string& quad, bool& err)
{
    std::uint32_t v = 0;
    if (quad.size() == 4 && ReadBinaryDigits(quad, v))
        return kHexDigits[v];
    err = true;
    return '\0';
}

std::string BinStrToHexStr(const std::string& text)
{
    if (text == "0")
        return "0";
    const std::size_t n = text.size();
    // The leading '0's that pad the text to a multiple of 4 are counted, never built.
    const std::size_t pad = (4 - n % 4) % 4;
    std::string result;
    result.reserve((n + pad) / 4);
    bool err = false;
    std::string quad(4, '0'); // reused: no allocation per group
    std::size_t pos = 0;      // next character of text
    for (std::size_t group = 0; group < (n + pad) / 4; ++group) {
        for (std::size_t j = 0; j < 4; ++j) {
            if (group == 0 && j < pad) {
                quad[j] = '0';
            } else {
                quad[j] = text[pos++];
            }
        }
        result.push_back(BinQuadToHexChar(quad, err));
        if (err)
            return "0";
    }
    return result;
}

std::string HexStrToBinStr(const std::string& text)
{
    std::string result;
    result.reserve(text.size() * 4);
    for (char c : text) {
        const int value = HexDigitValue(c);
        if (value < 0)
            return "0";
        result.append(kBinQuads[value], 4);
    }
    return result;
}
