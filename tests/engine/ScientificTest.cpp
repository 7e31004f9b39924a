/*
 * Plays key sequences through KeyScript and compares the final display and the error boxes with
 * expected text. Most tests are tables run by one shared helper, which gives each row a new
 * script. The last test also keeps one script across several runs, to see what a key leaves in
 * FirstOperand when it fails.
 */
#include "KeyScript.h"
#include "RealText.h"
#include "Scientific.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    std::vector<std::string> Steps;
    const char* Display;
    // Null means that no error box may appear; Display is checked in both cases.
    const char* Error = nullptr;
};

class Scientific : public ::testing::Test {
protected:
    static void Expect(const std::vector<KeyCase>& cases)
    {
        for (const KeyCase& c : cases) {
            SCOPED_TRACE(::testing::PrintToString(c.Steps));
            KeyScript script;
            const KeyScriptResult r = script.Run(c.Steps);
            EXPECT_EQ(r.Display, c.Display);
            // The whole list is compared, so a second box fails the row too. front() is evaluated
            // only when the list is not empty.
            if (c.Error)
                EXPECT_EQ(r.Errors, std::vector<std::string>{c.Error});
            else
                EXPECT_TRUE(r.Errors.empty()) << r.Errors.front();
        }
    }
};

TEST_F(Scientific, Factorial)
{
    // 1754! is the last factorial that fits an Extended; times 1755 it would be about 3,47E4933.
    // On an error the typed text stays on the display.
    Expect({
        {{"5", "x!"}, "120"},
        {{"0", "x!"}, "1"},
        {{"-3", "x!"}, "1"},
        {{"12", "x!"}, "479001600"},
        {{"13", "x!"}, "6227020800"},
        {{"20", "x!"}, "2,43290200817664E18"},
        {{"1754", "x!"}, "1,97926189010501E4930"},
        {{"1755", "x!"}, "1755", "Floating point overflow."},
        {{"2147483647", "x!"}, "2147483647", "Floating point overflow."},
        {{"2,5", "x!"}, "2,5", "'2,5' is not a valid integer value."},
    });
}

TEST_F(Scientific, PowersAndRoot)
{
    // The operand is stored as a double but the result is computed as an Extended: 1E300 cubed is
    // shown, while 1E400 already overflows on the store. The root of 2 has 14 digits because its
    // fifteenth is a dropped zero.
    Expect({
        {{"1,5", "x²"}, "2,25"},
        {{"12", "x²"}, "144"},
        {{"-2", "x³"}, "-8"},
        {{"1E300", "x³"}, "1E900"},
        {{"16", "kök"}, "4"},
        {{"2", "kök"}, "1,4142135623731"},
        {{"-0", "kök"}, "0"},
        {{"-4", "kök"}, "-4", "Invalid floating point operation."},
        {{"x²"}, "", "'' is not a valid floating point value."},
        {{"1E400", "x²"}, "1E400", "Floating point overflow."},
    });
}

TEST_F(Scientific, TrigonometryInDegreesWithPiAs314)
{
    // 1E21 degrees is about 1,74E19 radians, past 2^63, where sine and cosine both give 0, so tan
    // and cot become 0 / 0. Unlike the root, these keys leave the display empty on a fault.
    Expect({
        {{"30", "sin"}, "0,499770102643102"},
        {{"60", "cos"}, "0,500459689008206"},
        {{"90", "tan"}, "1255,76559150079"},
        {{"90", "cos"}, "0,000796326710733263"},
        {{"0", "sin"}, "0"},
        {{"0", "cos"}, "1"},
        {{"0", "tan"}, "0"},
        {{"1E21", "sin"}, "0"},
        {{"1E21", "cos"}, "0"},
        {{"0", "cot"}, "", "Floating point division by zero."},
        {{"1E21", "tan"}, "", "Invalid floating point operation."},
        {{"1E21", "cot"}, "", "Invalid floating point operation."},
    });
}

// Big angles, where the reduction of the argument decides the digits: the
// sine and cosine of the rounded angle, each correctly rounded, as
// tests/engine/exact-trig.py works them out exactly.
TEST_F(Scientific, BigAnglesAreReducedExactly)
{
    // At 1E18 degrees the angle is about 1,74E16, where neighbouring Extended values are 2^-10
    // apart. Rounding the angle therefore already changes early digits of the sine.
    Expect({
        {{"1E9", "sin"}, "-0,384570883107902"},
        {{"1E9", "cos"}, "-0,923095464112791"},
        {{"1E9", "tan"}, "0,416610088619082"},
        {{"1E9", "cot"}, "2,40032593381177"},
        {{"1E12", "sin"}, "-0,890190953323447"},
        {{"1E12", "cos"}, "0,455587605868611"},
        {{"1E12", "tan"}, "-1,95394023423054"},
        {{"1E12", "cot"}, "-0,511786380402672"},
        {{"1E15", "sin"}, "0,975349248865165"},
        {{"1E15", "cos"}, "-0,220666813857813"},
        {{"1E15", "tan"}, "-4,42000875353026"},
        {{"1E15", "cot"}, "-0,226243895829686"},
        {{"1E18", "sin"}, "0,527236412384411"},
        {{"1E18", "cos"}, "-0,849718638995294"},
        {{"1E18", "tan"}, "-0,620483520295394"},
        {{"1E18", "cot"}, "-1,61164634884087"},
    });
}

TEST_F(Scientific, ArgumentGoesToFirstOperand)
{
    // x² overwrites the 7 with its own argument, so "=" adds 3 + 9. In the last row the root
    // stores -4 before it fails and Temizle keeps the pending minus, giving -4 - 1.
    Expect({
        {{"7", "+", "3", "x²"}, "9"},
        {{"7", "+", "3", "x²", "="}, "12"},
        {{"7", "+", "4", "x!", "="}, "31"}, // x! leaves FirstOperand alone
        {{"10", "-", "-4", "kök", "Temizle", "1", "="}, "-5", "Invalid floating point operation."},
    });
    KeyScript script;
    // Temizle empties the display but not the register, so the next x² has no text to parse while
    // FirstOperand still holds 5.
    script.Run({"5", "x²", "Temizle"});
    const KeyScriptResult r = script.Run({"x²"});
    EXPECT_EQ(script.State.FirstOperand, 5.0) << "a failed parse leaves FirstOperand";
    EXPECT_EQ(r.Errors.size(), 1u);
    script.Run({"-4", "kök"});
    EXPECT_EQ(script.State.FirstOperand, -4.0) << "the root's fault comes after the store";
}

} // namespace
