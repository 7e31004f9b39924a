/*
 * Runs key sequences through a scripted calculator and checks the display, the boxes and the state
 * left behind. Most tests are tables handed to one helper, which plays each row on a calculator of
 * its own. The others drive a KeyScript directly, because state, display text and recorded writes
 * carry over from one Run to the next. Together they pin down what survives a key, failing or not:
 * the operands, the pending operator and the text on display.
 */
#include "KeyScript.h"
#include "Operators.h"
#include "RealText.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

// A key sequence and what the user then sees: the display, the error boxes
// and the information boxes.
struct SequenceCase {
    std::vector<std::string> Steps;
    const char* Display;
    // A row that leaves out the boxes expects none, so an unexpected box fails it too.
    std::vector<std::string> Errors = {};
    std::vector<std::string> Information = {};
};

// Each row gets a new KeyScript, so no operand or pending operator leaks into the next row and
// rows can be reordered freely.
void ExpectSequences(const std::vector<SequenceCase>& cases)
{
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Steps));
        KeyScript script;
        const KeyScriptResult r = script.Run(c.Steps);
        EXPECT_EQ(r.Display, c.Display);
        EXPECT_EQ(r.Errors, c.Errors);
        EXPECT_EQ(r.Information, c.Information);
    }
}

class Operators : public ::testing::Test {};

const std::string kZeroDivideBox = "Sıfıra Bölünemez!!!";
const std::string kEmptyText = "'' is not a valid floating point value.";

TEST_F(Operators, Arithmetic)
{
    // A repeated "=" keeps the first operand and takes the display as the second: 12 + 3 gives 15,
    // then 12 + 15 gives 27; 10 - 3 gives 7, then 10 - 7 gives 3. Operands are rounded to double
    // but results are not, so 1E400 can be shown, yet squaring it overflows.
    ExpectSequences({
        {{"12", "+", "3", "="}, "15"},
        {{"12", "+", "3", "=", "="}, "27"},
        {{"2", "+", "3", "=", "=", "="}, "9"},
        {{"10", "-", "3", "=", "=", "="}, "7"},
        {{"10", "-", "3", "=", "="}, "3"},
        {{"6", "x", "7", "="}, "42"},
        {{"1", "/", "3", "="}, "0,333333333333333"},
        {{"2", "/", "3", "="}, "0,666666666666667"},
        {{"0,1", "+", "0,2", "="}, "0,3"},
        {{"5", "+", "0", "="}, "5"},
        {{"2", "+", "3", "=", "Temizle", "4", "="}, "6"},
        {{"1E200", "x", "1E200", "="}, "1E400"},
        {{"1E308", "+", "1E308", "="}, "2E308"},
        {{"-1E-320", "/", "1E300", "="}, "-9,99988867182683E-621"},
        {{"1E200", "x", "1E200", "=", "x²"}, "1E400", {"Floating point overflow."}},
        {{"3", "="}, "3"}, // nothing pending
    });
}

TEST_F(Operators, DivisionByZeroShowsTheInformationBoxOnly)
{
    // The failed division keeps 5 and "/" pending, so clearing and typing 2 gives 5 / 2 = 2,5.
    ExpectSequences({
        {{"5", "/", "0", "="}, "0", {}, {kZeroDivideBox}},
        {{"0", "/", "0", "="}, "0", {}, {kZeroDivideBox}},
        {{"5", "/", "-0", "="}, "-0", {}, {kZeroDivideBox}},
        {{"5", "/", "0", "=", "Temizle", "2", "="}, "2,5", {}, {kZeroDivideBox}},
    });
    KeyScript script;
    script.Run({"5", "/", "0"});
    script.Host.Writes.clear();
    script.Run({"="});
    EXPECT_TRUE(script.Host.Writes.empty()) << "the display keeps the typed 0";
    EXPECT_EQ(script.State.FirstOperand, 5.0);
    EXPECT_EQ(script.State.SecondOperand, 0.0);
}

TEST_F(Operators, Remainder)
{
    // The sign follows the dividend: -7 % 3 is -1 and 7 % -3 is 1. Unlike "/", a zero divisor
    // gives an error box, and the divisor stays on display.
    ExpectSequences({
        {{"7", "%", "3", "="}, "1"},
        {{"-7", "%", "3", "="}, "-1"},
        {{"7", "%", "-3", "="}, "1"},
        {{"7,5", "%", "2", "="}, "1,5"},
        {{"1E10", "%", "3", "="}, "1"},
        {{"-1E10", "%", "7", "="}, "-4"},
        {{"1E18", "%", "7", "="}, "1"},
        {{"0", "%", "0", "="}, "0", {"Invalid floating point operation."}},
        {{"5", "%", "0", "="}, "0", {"Floating point division by zero."}},
        {{"1E300", "%", "3", "="}, "3", {"Invalid floating point operation."}},
        // A subnormal divisor: the quotient is far past 64 bits, not a division by zero.
        {{"7", "%", "1E-310", "="}, "1E-310", {"Invalid floating point operation."}},
    });
}

TEST_F(Operators, IntegerPower)
{
    // The base stays for a repeated "=": 2^3 is 8, then 2^8 is 256. An exponent of zero or less
    // gives 1. The display tells how far a failing key got: "abc" fails the real-number parse and
    // stays, while "2,5" passes it and fails as an integer once the display has been emptied.
    ExpectSequences({
        {{"2", "^", "10", "="}, "1024"},
        {{"2", "^", "3", "=", "="}, "256"},
        {{"2", "^", "0", "="}, "1"},
        {{"2", "^", "-3", "="}, "1"},
        {{"abc", "^", "0", "="}, "1"}, // the base is never parsed for n <= 0
        {{"2", "^", "30", "="}, "1073741824"},
        {{"2", "^", "31", "="}, "2147483648"},
        {{"-2", "^", "31", "="}, "-2147483648"},
        {{"-2", "^", "33", "="}, "-8589934592"},
        {{"3", "^", "40", "="}, "1,21576654590569E19"},
        {{"2", "^", "16383", "="}, "5,94865747678616E4931"},
        {{"1", "^", "2147483647", "="}, "1"},
        {{"-1", "^", "2147483647", "="}, "-1"},
        {{"0", "^", "2147483647", "="}, "0"},
        {{"$10", "^", "2", "="}, "256"},
        {{"2", "^", "16384", "="}, "", {"Floating point overflow."}},
        {{"2", "^", "2147483647", "="}, "", {"Floating point overflow."}},
        {{"2,5", "^", "2", "="}, "", {"'2,5' is not a valid integer value."}},
        {{"2", "^", "2,5", "="}, "", {"'2,5' is not a valid integer value."}},
        {{"2", "^", "abc", "="}, "abc", {"'abc' is not a valid floating point value."}},
    });
}

TEST_F(Operators, StateAfterAFailingKey)
{
    // The operator key has set PendingOp before its parse fails.
    KeyScript script;
    KeyScriptResult r = script.Run({"2", "+", "3", "=", "Temizle", "-"});
    EXPECT_EQ(r.Errors, std::vector<std::string>{kEmptyText});
    EXPECT_EQ(script.State.PendingOp, '-');
    EXPECT_EQ(script.State.FirstOperand, 2.0);
    // The first operand is still 2, so this computes 2 - 4.
    EXPECT_EQ(script.Run({"4", "="}).Display, "-2");

    // "=" on bad text changes nothing.
    KeyScript equals;
    equals.Run({"7", "+", "12,5,3"});
    const CalculatorState before = equals.State;
    r = equals.Run({"="});
    EXPECT_EQ(r.Errors, std::vector<std::string>{"'12,5,3' is not a valid floating point value."});
    EXPECT_EQ(r.Display, "12,5,3");
    EXPECT_EQ(equals.State.SecondOperand, before.SecondOperand);

    // An overflowing store leaves the register as it was.
    KeyScript store;
    // The first "=" leaves 1E200 in SecondOperand. 1E400 parses but exceeds the double range, so
    // its store fails and the old value stands.
    store.Run({"1E200", "x", "1E200", "=", "5", "+", "Temizle", "1E400"});
    r = store.Run({"="});
    EXPECT_EQ(r.Errors, std::vector<std::string>{"Floating point overflow."});
    EXPECT_EQ(store.State.SecondOperand, 1e200);

    // "^" keeps the text unparsed and empties the display.
    KeyScript power;
    power.Run({"x1F", "^"});
    EXPECT_EQ(power.State.PowerBaseText, "x1F");
    EXPECT_EQ(power.State.PendingOp, 'u');
    EXPECT_EQ(power.Host.Text, "");
}

TEST_F(Operators, EqualsWritesEmptyThenTheResult)
{
    // Writes is cleared before "=" so that just that key's writes are compared. Addition empties
    // the display first; the remainder writes its result alone, which is why a failing "%" leaves
    // the divisor visible.
    KeyScript script;
    script.Run({"12", "+", "3"});
    script.Host.Writes.clear();
    script.Run({"="});
    EXPECT_EQ(script.Host.Writes, (std::vector<std::string>{"", "15"}));
    script.Run({"Temizle", "7", "%", "3"});
    script.Host.Writes.clear();
    script.Run({"="});
    EXPECT_EQ(script.Host.Writes, std::vector<std::string>{"1"});
}

} // namespace
