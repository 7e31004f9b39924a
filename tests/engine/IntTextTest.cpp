/*
 * Checks 32-bit integer parsing and formatting through one table of accepted and rejected texts,
 * followed by cases a table shows badly. Each row goes through both ParseInt, which throws
 * EConvertError on bad text, and ParseIntOrZero, which must give 0 for the same text.
 */
#include "Errors.h"
#include "IntText.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

struct IntCase {
    const char* Text;
    std::optional<std::int32_t> Value; // empty: rejected
};

// Decimal text must fit the signed range, but hexadecimal text may fill all 32 bits and is read as
// two's complement before the sign applies. So "-$FFFFFFFF" is -(-1) = 1, and "-$80000000" wraps
// back to INT_MIN, while decimal "2147483648" is rejected. Blanks are accepted in front only.
const IntCase kIntCases[] = {
    {"42", 42},
    {"  42", 42},
    {"+42", 42},
    {"0042", 42},
    {"-0", 0},
    {"00", 0},
    {"-5", -5},
    {"2147483647", INT_MAX},
    {"-2147483648", INT_MIN},
    {"0000000000002147483647", INT_MAX},
    {"$7FFFFFFF", INT_MAX},
    {"$FFFFFFFF", -1},
    {"$80000000", INT_MIN},
    {"-$80000000", INT_MIN},
    {"-$FFFFFFFF", 1},
    {"0x1f", 31},
    {"0X1F", 31},
    {"X1F", 31},
    {"x1f", 31},
    {"-$1", -1},
    {"+$10", 16},
    {"$000000001", 1},
    {"$0", 0},
    {"0", 0},
    {"42 ", std::nullopt},
    {"", std::nullopt},
    {" ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"12,5", std::nullopt},
    {"12.5", std::nullopt},
    {"1E3", std::nullopt},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"$123456789", std::nullopt},
    {"$1G", std::nullopt},
    {"\t1", std::nullopt},
    {"--1", std::nullopt},
    {"- 1", std::nullopt},
    {"0x-1", std::nullopt},
    {"1\xC4\xB1", std::nullopt},
};

TEST(IntText, ParseIntTable)
{
    for (const IntCase& c : kIntCases) {
        SCOPED_TRACE(std::string("text \"") + c.Text + "\"");
        if (c.Value) {
            EXPECT_EQ(ParseInt(c.Text), *c.Value);
            EXPECT_EQ(ParseIntOrZero(c.Text), *c.Value);
        } else {
            try {
                ParseInt(c.Text);
                ADD_FAILURE() << "accepted";
            } catch (const EConvertError& e) {
                EXPECT_EQ(std::string(e.what()), std::string("'") + c.Text + "' is not a valid integer value");
            }
            EXPECT_EQ(ParseIntOrZero(c.Text), 0);
        }
    }
}

TEST(IntText, ErrorQuotesTextLiterally)
{
    // The second text has an embedded zero byte, so its length is given explicitly; the check
    // below reads Message() because a C string from what() would end at that byte.
    for (const std::string& text : {std::string("%s%n%d"), std::string("1\0%s", 4)}) {
        try {
            ParseInt(text);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + text + "' is not a valid integer value");
        }
    }
}

TEST(IntText, LongRunsOfLeadingZeros)
{
    // Leading zeros count neither towards the decimal range nor towards the eight-digit
    // hexadecimal limit, however many there are.
    EXPECT_EQ(ParseInt(std::string(1'000'000, '0') + "7"), 7);
    EXPECT_EQ(ParseInt("$" + std::string(1'000'000, '0') + "FFFFFFFF"), -1);
}

TEST(IntText, FormatInt)
{
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0"}, {7, "7"}, {-7, "-7"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (auto [value, text] : cases) {
        EXPECT_EQ(FormatInt(value), text);
        // The round trip matters most for INT_MIN, whose magnitude does not fit a positive 32-bit
        // integer.
        EXPECT_EQ(ParseInt(FormatInt(value)), value);
    }
}

TEST(IntText, AsciiUpCaseLeavesNonAsciiAlone)
{
    EXPECT_EQ(AsciiUpCase('a'), 'A');
    EXPECT_EQ(AsciiUpCase('z'), 'Z');
    EXPECT_EQ(AsciiUpCase('A'), 'A');
    EXPECT_EQ(AsciiUpCase('5'), '5');
    // Bytes of "ı", "ş", "ç" in UTF-8 and Latin-5 come back unchanged.
    for (unsigned char b : {0xC4u, 0xB1u, 0xC5u, 0x9Fu, 0xC3u, 0xA7u, 0xFDu, 0xFEu, 0xE7u})
        EXPECT_EQ(AsciiUpCase(static_cast<char>(b)), static_cast<char>(b));
}

} // namespace
