/*
 * Runs scripts of key presses and typed text through a fresh KeyScript and compares the final
 * display, the order of writes and the registers. A step that is no key caption, such as "12",
 * goes in as display text. The display persists between Run calls on one script, so a second Run
 * starts from what the first left.
 */
#include "EntryKeys.h"
#include "KeyScript.h"
#include "RealText.h"

#include <gtest/gtest.h>

namespace {

struct ScriptCase {
    std::vector<std::string> Steps;
    const char* Display;
};

class EntryKeys : public ::testing::Test {};

TEST_F(EntryKeys, EditTheDisplayWithoutChecks)
{
    // The sign key looks at the first character alone: "5-" gains a minus in front, and "--5"
    // loses just one. Digits also append to a result: 2 + 13 shows 15, and a further 2 makes 152.
    const ScriptCase cases[] = {
        {{"12", "3", "A"}, "123A"},
        {{"+/-"}, "-"},
        {{"+/-", "+/-"}, ""},
        {{"-0,5", "+/-"}, "0,5"},
        {{"5-", "+/-"}, "-5-"},
        {{"--5", "+/-"}, "-5"},
        {{"0", "0", "7", "F", ","}, "007F,"},
        {{"12", "Temizle"}, ""},
        {{"7", "+", "5", "Temizle", "3", "="}, "10"},
        {{"2", "+", "13", "=", "2"}, "152"},
    };
    for (const ScriptCase& c : cases) {
        KeyScript script;
        const KeyScriptResult r = script.Run(c.Steps);
        EXPECT_EQ(r.Display, c.Display) << ::testing::PrintToString(c.Steps);
        EXPECT_TRUE(r.Errors.empty());
    }
}

TEST_F(EntryKeys, CommaAppendsTheDecimalMarkOnce)
{
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{","}, ","},
        {{"1", ",", "5", ","}, "1,5"},
        {{"+/-", ","}, "-,"},
        {{"1,2", ","}, "1,2"},
    };
    for (const auto& [steps, display] : cases) {
        KeyScript script;
        EXPECT_EQ(script.Run(steps).Display, display) << ::testing::PrintToString(steps);
    }
    // With '.' as the mark the key writes '.', which the parser then accepts.
    KeyScript script;
    script.Host.Mark = '.';
    // 1.5 squared is 2.25, read and written with the same mark.
    EXPECT_EQ(script.Run({"1", ",", "5", ",", "x²"}).Display, "2.25");
    // Only the current mark counts as already present, so the ',' in "1,5" does not stop a '.'
    // from being added.
    EXPECT_EQ(script.Run({"Temizle", "1,5", ","}).Display, "1,5.");
}

TEST_F(EntryKeys, CreditsEmptyThenWriteTheLineAndKeepRegisters)
{
    KeyScript script;
    script.Run({"2", "+"});
    // Drops the writes of "2" and "+", so that index 0 below is the first write of the credits
    // key.
    script.Host.Writes.clear();
    const KeyScriptResult r = script.Run({"Programlayanlar", "7"});
    EXPECT_EQ(r.Display, std::string(kCreditLine) + "7");
    ASSERT_GE(script.Host.Writes.size(), 2u);
    EXPECT_EQ(script.Host.Writes[0], "");
    EXPECT_EQ(script.Host.Writes[1], kCreditLine);
    EXPECT_EQ(script.State.PendingOp, '+');
    EXPECT_EQ(script.State.FirstOperand, 2.0);
}

} // namespace
