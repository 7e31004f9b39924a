/*
 * Presses the base conversion keys on a FakeHost and checks the text they leave on the display.
 * The table tests give each case its own state and host, press one key, then compare the final
 * text, the list of display writes, the information box and the registers. Later tests press
 * several keys on one host, so each key works on the text the previous one left there. That covers
 * a conversion read back by its reverse, and a conversion in the middle of a pending '+' or '-'.
 */
#include "ConvertKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EntryKeys.h"
#include "Errors.h"
#include "FakeHost.h"
#include "KeyTable.h"
#include "Operators.h"
#include "RealText.h"
#include "Registers.h"

namespace {

// One press: text is on the display before the key, expected is on it afterwards. Both are
// std::string because many cases build long digit runs at run time.
struct KeyCase {
    ConvertKey key;
    std::string text;
    std::string expected;
};

// The caption of the window's key for k.
const char* Name(ConvertKey k)
{
    return ConvertKeyRow(k).Caption;
}

using K = ConvertKey;

// Every key but "10luk - 2lik" writes the display exactly once.
TEST(PressConvert, SingleWriteKeys)
{
    // Conversions that go through a 32-bit integer lose leading zeros and wrap, so 32 binary ones
    // become -1 in decimal. Binary to hex and hex to binary work on groups of four digits instead:
    // "000000011" is padded to twelve digits and gives "003", 41 binary digits give 11 hex digits
    // with nothing cut off, and an empty text stays empty rather than becoming "0".
    const std::vector<KeyCase> cases = {
        // 2 -> 8
        {K::BinToOct, "111111", "77"},
        {K::BinToOct, "1000", "10"},
        {K::BinToOct, "", "0"},
        {K::BinToOct, "2", "0"},
        {K::BinToOct, std::string(32, '1'), "37777777777"},
        {K::BinToOct, "1" + std::string(30, '0'), "10000000000"},
        // 2 -> 10
        {K::BinToDec, "1010", "10"},
        {K::BinToDec, "", "0"},
        {K::BinToDec, "102", "0"},
        {K::BinToDec, "11111111", "255"},
        {K::BinToDec, std::string(32, '1'), "-1"},
        {K::BinToDec, "1" + std::string(31, '0'), "-2147483648"},
        {K::BinToDec, "1" + std::string(32, '0') + "111", "7"}, // mod 2^32
        // 2 -> 16
        {K::BinToHex, "11111111", "FF"},
        {K::BinToHex, "101", "5"},
        {K::BinToHex, "0", "0"},
        {K::BinToHex, "00000", "00"},
        {K::BinToHex, "000000011", "003"},
        {K::BinToHex, "", ""},
        {K::BinToHex, "12", "0"},
        {K::BinToHex, "1" + std::string(40, '0'), "10000000000"},
        // 8 -> 2
        {K::OctToBin, "17", "1111"},
        {K::OctToBin, "8", "0"},
        {K::OctToBin, "0", "0"},
        {K::OctToBin, "10000000000", "1" + std::string(30, '0')},
        {K::OctToBin, "37777777777", "0"}, // -1: negative gives "0"
        // 8 -> 10
        {K::OctToDec, "777", "511"},
        {K::OctToDec, "37777777777", "-1"},
        {K::OctToDec, "40000000001", "1"}, // mod 2^32
        {K::OctToDec, "7a", "0"},
        // 8 -> 16
        {K::OctToHex, "777", "1FF"},
        {K::OctToHex, "37777777777", "FFFFFFFF"},
        {K::OctToHex, "9", "0"},
        // 10 -> 8
        {K::DecToOct, "8", "10"},
        {K::DecToOct, "0", "0"},
        {K::DecToOct, "2000000000", "16715312000"},
        {K::DecToOct, "-1", "37777777777"},
        {K::DecToOct, "  +64", "100"},
        {K::DecToOct, "$FF", "377"},
        // 10 -> 16
        {K::DecToHex, "255", "FF"},
        {K::DecToHex, "4096", "1000"},
        {K::DecToHex, "300000000", "11E1A300"},
        {K::DecToHex, "-1", "FFFFFFFF"},
        {K::DecToHex, "-2147483648", "80000000"},
        {K::DecToHex, "2147483647", "7FFFFFFF"},
        // 16 -> 2
        {K::HexToBin, "A", "1010"},
        {K::HexToBin, "ff", "11111111"},
        {K::HexToBin, "1", "0001"},
        {K::HexToBin, "XYZ", "0"},
        {K::HexToBin, "", ""},
        // 16 -> 8
        {K::HexToOct, "FF", "377"},
        {K::HexToOct, "FFFFFFFF", "37777777777"},
        {K::HexToOct, "G", "0"},
        // 16 -> 10
        {K::HexToDec, "ff", "255"},
        {K::HexToDec, "FFFFFFFF", "-1"},
        {K::HexToDec, "80000000", "-2147483648"},
        {K::HexToDec, "1FFFFFFFF", "-1"}, // mod 2^32
        {K::HexToDec, "FG", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Name(c.key)) + " on \"" + c.text + "\"");
        // The same starting registers are built again for the comparison at the end, so a
        // conversion that changes a register SameRegisters looks at fails its case.
        CalculatorState state = MarkedRegisters();
        FakeHost host(c.text);
        PressConvert(state, host, c.key);
        EXPECT_EQ(host.GetText(), c.expected);
        // Comparing the whole list also fails a key that clears the display first or writes twice,
        // which the final text alone would not show.
        EXPECT_EQ(host.Writes, std::vector<std::string>{c.expected});
        EXPECT_TRUE(host.Information.empty());
        EXPECT_TRUE(SameRegisters(state, MarkedRegisters()));
    }
}

// "10luk - 2lik": ParseIntOrZero, the display emptied, then 16 digits within
// 16 bits and every bit beyond.
TEST(PressConvert, DecToBinShowsEveryBit)
{
    // 2^32 - 32769 is FFFF7FFF in hex: sixteen ones, a zero, then fifteen ones.
    const std::string minus32769 = "11111111111111110111111111111111";
    // The cases sit on both sides of each change of width: 65535 still fits 16 digits while 65536
    // needs 17, and -32768 is cut to its low 16 bits while -32769 takes all 32. So 32768 and
    // -32768 give the same text.
    const std::vector<KeyCase> cases = {
        {K::DecToBin, "5", "0000000000000101"},
        {K::DecToBin, "0", "0000000000000000"},
        {K::DecToBin, "32768", "1000000000000000"},
        {K::DecToBin, "65535", "1111111111111111"},
        {K::DecToBin, "$ABCD", "1010101111001101"},
        {K::DecToBin, "-1", "1111111111111111"},
        {K::DecToBin, "-32768", "1000000000000000"},
        // Above 65535 all the digits, no leading zero.
        {K::DecToBin, "65536", "10000000000000000"},
        {K::DecToBin, "65537", "10000000000000001"},
        {K::DecToBin, "1000000", "11110100001001000000"},
        {K::DecToBin, "2147483647", std::string(31, '1')},
        // Below -32768 the 32-bit two's complement.
        {K::DecToBin, "-32769", minus32769},
        {K::DecToBin, "-2147483648", "1" + std::string(31, '0')},
        // No 32-bit integer: sixteen zeros.
        {K::DecToBin, "abc", "0000000000000000"},
        {K::DecToBin, "2,5", "0000000000000000"},
        {K::DecToBin, "", "0000000000000000"},
        {K::DecToBin, "2147483648", "0000000000000000"},
        {K::DecToBin, "5000000000", "0000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("10luk - 2lik on \"" + c.text + "\"");
        CalculatorState state = MarkedRegisters();
        FakeHost host(c.text);
        PressConvert(state, host, c.key);
        EXPECT_EQ(host.GetText(), c.expected);
        // This has to be an ASSERT: front() and back() below are undefined on an empty vector. A
        // failure here leaves the test, so the remaining cases do not run.
        ASSERT_FALSE(host.Writes.empty());
        EXPECT_EQ(host.Writes.front(), ""); // emptied before the digits
        EXPECT_EQ(host.Writes.back(), c.expected);
        EXPECT_TRUE(host.Information.empty());
        EXPECT_TRUE(SameRegisters(state, MarkedRegisters()));
    }
}

// "2lik - 10luk" reads back what "10luk - 2lik" wrote, except that the 16
// digits of -32768..-1 read back 65536 higher.
TEST(PressConvert, DecToBinReadsBackThroughBinToDec)
{
    // -1 is written as sixteen ones, which read as 65535 because the sign bits above them are
    // gone. -32769 is written with all 32 digits, so its top bit is set again on reading and the
    // value returns unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"1000000", "1000000"},
        {"65536", "65536"},
        {"2147483647", "2147483647"},
        {"-32769", "-32769"},
        {"-2147483648", "-2147483648"},
        {"65535", "65535"},
        {"-1", "65535"},
        {"-32768", "32768"},
    };
    for (const auto& [text, back] : cases) {
        SCOPED_TRACE(text);
        CalculatorState state;
        FakeHost host(text);
        PressConvert(state, host, K::DecToBin);
        PressConvert(state, host, K::BinToDec);
        EXPECT_EQ(host.GetText(), back);
    }
}

// Only the two keys from base 10 through ParseInt can fail.
TEST(PressConvert, DecimalSourceRejectsBadTextAndKeepsDisplay)
{
    for (const K key : {K::DecToOct, K::DecToHex}) {
        // 2147483648 is one past the largest 32-bit integer. The blank after "12" is refused,
        // although the blanks before "+64" are accepted in the single-write cases.
        for (const std::string text : {"abc", "", "2147483648", "2,5", "12 ", "-"}) {
            SCOPED_TRACE(std::string(Name(key)) + " on \"" + text + "\"");
            CalculatorState state = MarkedRegisters();
            FakeHost host(text);
            try {
                PressConvert(state, host, key);
                // Reached only when the press returns normally. It records the failure without
                // leaving the test, so the display and register checks below still run.
                ADD_FAILURE() << "no error";
            } catch (const EConvertError& e) {
                EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid integer value");
            }
            EXPECT_EQ(host.GetText(), text);
            // With no write at all, the text must have been parsed before the display was touched;
            // clearing it and putting it back would fail here.
            EXPECT_TRUE(host.Writes.empty());
            EXPECT_TRUE(host.Information.empty());
            EXPECT_TRUE(SameRegisters(state, MarkedRegisters()));
        }
    }
}

// The decimal to binary key belongs here because it reads bad text as 0 instead of throwing. Only
// the absence of an exception is checked, not the resulting text.
TEST(PressConvert, OtherKeysNeverFail)
{
    for (const K key : {K::BinToOct, K::BinToDec, K::BinToHex, K::OctToBin, K::OctToDec, K::OctToHex, K::DecToBin,
                        K::HexToBin, K::HexToOct, K::HexToDec}) {
        for (const std::string text : {"abc", "", "2147483648", "2,5", "-1", "%s"}) {
            FakeHost host(text);
            CalculatorState state;
            EXPECT_NO_THROW(PressConvert(state, host, key)) << Name(key) << " on " << text;
        }
    }
}

// Holds no shared state and only groups the tests below under one suite name; each of them creates
// its own registers and host.
class PendingOperation : public ::testing::Test {};

// Enters the text one key press at a time, hex letters included, so the entry state builds up as
// it does for a user.
void Type(CalculatorState& state, CalculatorHost& host, const std::string& digits)
{
    for (char c : digits)
        PressDigit(state, host, c);
}

// "7" "+" "11111111" "2lik - 10luk" (display "255") "=" shows "262".
TEST_F(PendingOperation, TakesTheConvertedTextAsItsOperand)
{
    CalculatorState state;
    FakeHost host;
    Type(state, host, "7");
    PressOperator(state, host, '+');
    Type(state, host, "11111111");
    PressConvert(state, host, K::BinToDec);
    EXPECT_EQ(host.GetText(), "255");
    // Checked before "=" so that a conversion that disturbs the pending operation is told apart
    // from a wrong sum.
    EXPECT_EQ(state.PendingOp, '+');
    EXPECT_EQ(state.FirstOperand, 7.0);
    PressEquals(state, host);
    EXPECT_EQ(host.GetText(), "262");
}

// FF becomes 255 and 100 - 255 is -155. Subtraction also shows the operand order, since swapped
// operands would give 155.
TEST_F(PendingOperation, HexToDecThenMinus)
{
    CalculatorState state;
    FakeHost host;
    Type(state, host, "100");
    PressOperator(state, host, '-');
    Type(state, host, "FF");
    PressConvert(state, host, K::HexToDec);
    PressEquals(state, host);
    EXPECT_EQ(host.GetText(), "-155");
}

} // namespace
