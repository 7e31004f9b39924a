/*
 * Checks the routines that turn digit text into 32-bit integers and back, and those that go
 * straight between binary and hexadecimal text. The integer readers wrap modulo 2^32 and answer 0
 * for bad text, so a caller cannot tell bad text from a real zero. The text-to-text routines work
 * digit by digit, so they have no 32-bit limit and keep leading zeros. Most tests are tables; the
 * rest check round trips, the error flag of BinQuadToHexChar and texts of a megabyte.
 */
#include "RadixText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// As a 32-bit pattern this is a 1 followed by 31 zeros, so the text of 2^31 reads as kMin.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct TextToInt {
    std::string text;
    std::int32_t expected;
};

// The std::string constructor repeats only a single character; this repeats a longer unit such as
// "fA".
std::string Repeat(const std::string& s, std::size_t n)
{
    std::string r;
    for (std::size_t i = 0; i < n; ++i)
        r += s;
    return r;
}

TEST(BinStrToInt, Table)
{
    // The reader is strict: a blank, a sign, a prefix or one wrong digit makes the whole text 0,
    // not just the part after it.
    const std::vector<TextToInt> cases = {
        {"101", 5},
        {"1000", 8},
        {"0", 0},
        {"1", 1},
        {"", 0},
        {" 101", 0},
        {"101 ", 0},
        {"-101", 0},
        {"+101", 0},
        {"12", 0},
        {"102", 0},
        {"0b101", 0},
        {std::string(32, '1'), -1},
        {std::string(31, '1'), kMax},
        {'1' + std::string(31, '0'), kMin},
        // leading zeros beyond 32 places do no harm
        {std::string(40, '0') + "101", 5},
        {std::string(100, '0') + std::string(32, '1'), -1},
        // over-long: value mod 2^32
        {'1' + std::string(32, '0'), 0},         // 2^32
        {'1' + std::string(32, '0') + "1", 1},   // 2^33 + 1
        {"11" + std::string(31, '0'), kMin},     // 3 * 2^31
        {std::string(64, '1'), -1},              // 2^64 - 1
        {'1' + std::string(31, '0') + "101", 5}, // 2^34 + 5
    };
    for (const auto& c : cases)
        EXPECT_EQ(BinStrToInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(OctStrToInt, Table)
{
    // Eleven octal digits hold 33 bits, one too many. 37777777777 is 2^32 - 1 and reads as -1,
    // while 40000000000 is 4 * 8^10 = 2^32 and wraps to 0.
    const std::vector<TextToInt> cases = {
        {"17", 15},
        {"10", 8},
        {"777", 511},
        {"0", 0},
        {"", 0},
        {"18", 0},
        {"7a", 0},
        {"-7", 0},
        {" 7", 0},
        {"37777777777", -1},
        {"17777777777", kMax},
        {"20000000000", kMin},
        {"10000000000", 1 << 30},
        {"00000000000000037777777777", -1},
        // over-long: the true value mod 2^32
        {"40000000000", 0},  // 2^32
        {"77777777777", -1}, // 2^33 - 1 = 7 * 2^30 + ... mod 2^32 = 2^32 - 1
        {"100000000000", 0}, // 2^33
        {"100000000001", 1},
        {"60000000000", kMin},           // 3 * 2^31
        {"123456701234567", 0x77053977}, // 0x53977053977 mod 2^32
    };
    for (const auto& c : cases)
        EXPECT_EQ(OctStrToInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(HexStrToInt, Table)
{
    // Eight digits fill the 32 bits, so a ninth pushes the first one out: 123456789 reads as
    // 0x23456789. The prefixes "$" and "0x" are refused.
    const std::vector<TextToInt> cases = {
        {"FF", 255},
        {"ff", 255},
        {"fF", 255},
        {"0", 0},
        {"", 0},
        {"A", 10},
        {"abcdef", 0xABCDEF},
        {"7FFFFFFF", kMax},
        {"80000000", kMin},
        {"FFFFFFFF", -1},
        {"ffffffff", -1},
        {"0000000000FFFFFFFF", -1},
        {"FG", 0},
        {"1 ", 0},
        {" 1", 0},
        {"-1", 0},
        {"$FF", 0},
        {"0x1F", 0},
        {"g", 0},
        // over-long: value mod 2^32
        {"100000000", 0},
        {"100000001", 1},
        {"123456789", 0x23456789},
        {"FFFFFFFFFFFFFFFF", -1},
        {"180000000", kMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexStrToInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(HexCharValue, Table)
{
    // The place of each character in this string is its value.
    const std::string digits = "0123456789ABCDEF";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(HexCharValue(digits[i]), static_cast<std::int32_t>(i)) << digits[i];
    }
    // The length 13 keeps the final NUL in the string; without it the text would end before the
    // NUL. Lower-case a to f give 0 here although HexStrToInt accepts them, so a caller has to
    // raise the case first.
    for (char c : std::string("abcdefGgz -$\0", 13))
        EXPECT_EQ(HexCharValue(c), 0) << int(c);
    // Where char is signed this byte is negative, and a table indexed with it directly would be
    // read before its start.
    EXPECT_EQ(HexCharValue(static_cast<char>(0xC4)), 0);
}

struct IntToText {
    std::int32_t value;
    std::string expected;
};

TEST(IntToBinStr, Table)
{
    // Negative values give "0" here, unlike in octal and hexadecimal, so binary text cannot carry
    // them back.
    const std::vector<IntToText> cases = {
        {0, "0"},
        {1, "1"},
        {2, "10"},
        {6, "110"},
        {255, "11111111"},
        {(1 << 30) - 1, std::string(30, '1')},
        // outside the short-digit domain: all the digits
        {1 << 30, '1' + std::string(30, '0')},
        {kMax, std::string(31, '1')},
        // negative values: "0"
        {-5, "0"},
        {-1, "0"},
        {kMin, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntToBinStr(c.value), c.expected) << c.value;
}

TEST(IntToOctStr, Table)
{
    // A negative value is written as value + 2^32: -8 becomes 4294967288, which is 37777777770.
    // The first of eleven digits carries only two bits, so it is at most 3.
    const std::vector<IntToText> cases = {
        {0, "0"},
        {7, "7"},
        {8, "10"},
        {15, "17"},
        {63, "77"},
        {511, "777"},
        {(1 << 30) - 1, "7777777777"},
        // outside the short-digit domain
        {1 << 30, "10000000000"},
        {2000000000, "16715312000"},
        {kMax, "17777777777"},
        // negative: the 32-bit pattern
        {-1, "37777777777"},
        {kMin, "20000000000"},
        {-8, "37777777770"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntToOctStr(c.value), c.expected) << c.value;
}

TEST(IntToHexStr, Table)
{
    // Nothing is padded: 10 gives "A", not "0A". Negative values fill all eight digits, so -256
    // gives FFFFFF00.
    const std::vector<IntToText> cases = {
        {0, "0"},
        {10, "A"},
        {15, "F"},
        {16, "10"},
        {255, "FF"},
        {4096, "1000"},
        {268435455, "FFFFFFF"},
        // outside the short-digit domain
        {268435456, "10000000"},
        {300000000, "11E1A300"},
        {kMax, "7FFFFFFF"},
        // negative: the 32-bit pattern
        {-1, "FFFFFFFF"},
        {kMin, "80000000"},
        {-256, "FFFFFF00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntToHexStr(c.value), c.expected) << c.value;
}

TEST(RoundTrip, EveryRoutinePairAgreesOnSampledValues)
{
    // The counter has 64 bits because the last step goes past kMax, which would overflow a 32-bit
    // one. The step gives about 430 values over the whole range.
    for (std::int64_t v = kMin; v <= kMax; v += 9999991) {
        const auto i = static_cast<std::int32_t>(v);
        EXPECT_EQ(HexStrToInt(IntToHexStr(i)), i);
        EXPECT_EQ(OctStrToInt(IntToOctStr(i)), i);
        // IntToBinStr gives "0" for a negative value, so only the others can come back.
        if (i >= 0) {
            EXPECT_EQ(BinStrToInt(IntToBinStr(i)), i);
        }
    }
}

TEST(BinQuadToHexChar, AllSixteenQuads)
{
    const std::string digits = "0123456789ABCDEF";
    for (unsigned v = 0; v < 16; ++v) {
        std::string quad;
        // The highest bit comes first: v = 10 gives "1010", which must become 'A'.
        for (int b = 3; b >= 0; --b)
            quad += ((v >> b) & 1u) ? '1' : '0';
        bool err = false;
        EXPECT_EQ(BinQuadToHexChar(quad, err), digits[v]) << quad;
        EXPECT_FALSE(err);
    }
}

TEST(BinQuadToHexChar, BadQuadSetsFlagAndGivesNul)
{
    for (const std::string q : {"", "0", "000", "00000", "0002", "abcd", " 000", "1 11"}) {
        bool err = false;
        // NUL is no hexadecimal digit, so a bad quad cannot be mistaken for "0000", which gives
        // '0'.
        EXPECT_EQ(BinQuadToHexChar(q, err), '\0') << '"' << q << '"';
        EXPECT_TRUE(err) << '"' << q << '"';
    }
}

// A caller can pass one flag through many quads and test it once at the end, but has to set it to
// false before the first.
TEST(BinQuadToHexChar, FlagIsNeverCleared)
{
    bool err = true;
    EXPECT_EQ(BinQuadToHexChar("1010", err), 'A');
    EXPECT_TRUE(err);
}

struct TextToText {
    std::string text;
    std::string expected;
};

TEST(BinStrToHexStr, Table)
{
    // Digits are grouped in fours from the right and the first group is filled with zeros: "11111"
    // becomes 0001 1111 and gives "1F". One bad digit anywhere turns the whole result into a
    // single "0".
    const std::vector<TextToText> cases = {
        {"0", "0"},
        {"1", "1"},
        {"10", "2"},
        {"101", "5"},
        {"1010", "A"},
        {"1111", "F"},
        {"11111", "1F"},
        {"11111111", "FF"},
        {"000000011", "003"},
        {"0000", "0"},
        {"00000", "00"},
        {"00", "0"},
        {"", ""},
        {"2", "0"},
        {"12", "0"},
        {"1111111x", "0"},
        {"x1111111", "0"},
        {" 1", "0"},
        {"-1", "0"},
        {std::string(32, '1'), "FFFFFFFF"},
        {'1' + std::string(40, '0'), "10000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BinStrToHexStr(c.text), c.expected) << '"' << c.text << '"';
}

TEST(HexStrToBinStr, Table)
{
    // Each digit gives exactly four, so "1" becomes "0001" where IntToBinStr gives "1" for the
    // same value.
    const std::vector<TextToText> cases = {
        {"0", "0000"},
        {"1", "0001"},
        {"9", "1001"},
        {"A", "1010"},
        {"a", "1010"},
        {"F", "1111"},
        {"F0", "11110000"},
        {"0F", "00001111"},
        {"ff", "11111111"},
        {"", ""},
        {"1G", "0"},
        {"G1", "0"},
        {"XYZ", "0"},
        {" 1", "0"},
        {"-1", "0"},
        {"$F", "0"},
        {"123456789abcdef", "000100100011010001010110011110001001101010111100110111101111"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexStrToBinStr(c.text), c.expected) << '"' << c.text << '"';
}

TEST(BinHex, RoundTripKeepsLeadingZeros)
{
    // Upper case is needed, since BinStrToHexStr writes capitals. The 26 digits make 104 bits, far
    // more than an integer here could hold.
    const std::string hex = "00A0B0C0DEADBEEF0123456789";
    EXPECT_EQ(BinStrToHexStr(HexStrToBinStr(hex)), hex);
}

// Megabyte texts: padding, error flags and wrap-around at full length. (Their
// speed is measured in the benchmarks.)
TEST(LongTexts, MegabyteTexts)
{
    const std::size_t n = 1 << 20;

    const std::string bin = '1' + std::string(n + 1, '0') + "101"; // n + 5: padded by 3
    const std::string hex = BinStrToHexStr(bin);
    // The division rounds up, since the incomplete first group still gives a digit. The check is
    // an ASSERT because substr below throws if the text is shorter than two characters.
    ASSERT_EQ(hex.size(), (bin.size() + 3) / 4);
    EXPECT_EQ(hex.front(), '1');
    EXPECT_EQ(hex.substr(hex.size() - 2), "05");
    // The only bad digit is the last, so an error found at the very end still has to discard
    // everything before it.
    EXPECT_EQ(BinStrToHexStr(std::string(n, '1') + "2"), "0");

    const std::string back = HexStrToBinStr(Repeat("fA", n / 2));
    ASSERT_EQ(back.size(), 4 * n);
    EXPECT_EQ(back.substr(0, 8), "11111010");

    // The leading 1 stands far above bit 31 and drops out, leaving 101, which is 5.
    EXPECT_EQ(BinStrToInt(bin), 5);
    // Every bit is 1, so the low 32 bits are all set and read as -1.
    EXPECT_EQ(OctStrToInt(std::string(n, '7')), -1);
    EXPECT_EQ(HexStrToInt(std::string(n, 'f')), -1);
    EXPECT_EQ(HexStrToInt(std::string(n, '0') + "2A"), 42);
}

} // namespace
