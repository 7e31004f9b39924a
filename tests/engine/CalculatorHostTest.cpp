#include "CalculatorHost.h"
#include "EntryKeys.h"
#include "KeyScript.h"
#include "Registers.h"

#include <gtest/gtest.h>

namespace {

constexpr std::size_t L = kDisplayLimit;
const std::string kRefused = "Gösterge en çok 1048576 karakter alabilir.";

class DisplayLimit : public ::testing::Test {};

struct LengtheningKey {
    const char* Caption;
    char Filler;       // the display is this character repeated
    std::size_t Grows; // bytes the key adds to a display of Filler
    std::size_t Times; // or the factor it multiplies it by
};

// Every key that can lengthen the display: the sixteen digit and letter keys
// append one byte, "," one, "+/-" puts one in front, "16lık - 2lik" writes
// four binary digits for each hexadecimal one.
const LengtheningKey kLengthening[] = {
    {"0", '1', 1, 1},
    {"1", '1', 1, 1},
    {"2", '1', 1, 1},
    {"3", '1', 1, 1},
    {"4", '1', 1, 1},
    {"5", '1', 1, 1},
    {"6", '1', 1, 1},
    {"7", '1', 1, 1},
    {"8", '1', 1, 1},
    {"9", '1', 1, 1},
    {"A", '1', 1, 1},
    {"B", '1', 1, 1},
    {"C", '1', 1, 1},
    {"D", '1', 1, 1},
    {"E", '1', 1, 1},
    {"F", '1', 1, 1},
    {",", '1', 1, 1},
    {"+/-", '5', 1, 1},
    {"16lık - 2lik", 'F', 0, 4},
};

// The display on which the key's result is `result` bytes long.
std::string DisplayFor(const LengtheningKey& key, std::size_t result)
{
    return std::string((result - key.Grows) / key.Times, key.Filler);
}

TEST_F(DisplayLimit, AResultOfTheLimitIsWrittenAndOneByteMoreChangesNothing)
{
    for (const LengtheningKey& key : kLengthening) {
        SCOPED_TRACE(key.Caption);
        KeyScript fits;
        fits.Host.Text = DisplayFor(key, L);
        KeyScriptResult r = fits.Run({key.Caption});
        EXPECT_TRUE(r.Errors.empty());
        EXPECT_EQ(r.Display.size(), L);

        // One byte (a hexadecimal digit: four) past the limit.
        KeyScript refused;
        refused.State = MarkedRegisters();
        const std::string before = DisplayFor(key, L + key.Times);
        refused.Host.Text = before;
        r = refused.Run({key.Caption});
        ASSERT_EQ(r.Errors.size(), 1u);
        EXPECT_EQ(r.Errors.front(), kRefused);
        EXPECT_TRUE(r.Display == before) << "the display changed";
        EXPECT_TRUE(refused.Host.Writes.empty())
            << "the key wrote \"" << refused.Host.Writes.front().substr(0, 20) << "\" before it was refused";
        EXPECT_TRUE(SameRegisters(refused.State, MarkedRegisters()));
    }
}

TEST_F(DisplayLimit, KeysThatDoNotLengthenTheDisplayWorkAtTheLimit)
{
    const std::string full(L, '1');
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"Temizle"}, ""},
        {{"10luk - 2lik"}, "0000000000000000"},
        {{"2lik - 16lık"}, std::string(L / 4, 'F')},
        {{"Programlayanlar"}, kCreditLine},
        // A display that holds a comma already takes no second one.
        {{"Temizle", std::string(L - 2, '1') + ",5", ","}, std::string(L - 2, '1') + ",5"},
        {{"Temizle", "-" + std::string(L - 1, '1'), "+/-"}, std::string(L - 1, '1')},
    };
    for (const auto& [steps, display] : cases) {
        KeyScript script;
        script.Host.Text = full;
        const KeyScriptResult r = script.Run(steps);
        EXPECT_TRUE(r.Errors.empty()) << steps.back();
        EXPECT_TRUE(r.Display == display) << steps.back();
    }
}

// A pasted display of L characters can hold more than L bytes. Taking its
// sign away still works; anything that makes it longer is refused.
TEST_F(DisplayLimit, APastedDisplayPastTheLimitCanOnlyShrink)
{
    const std::string letters = [] {
        std::string t;
        for (std::size_t i = 0; i < L / 2; ++i)
            t += "ğ"; // two bytes in UTF-8
        return t + "ş";
    }();
    KeyScript script;
    script.Host.Text = "-" + letters;
    KeyScriptResult r = script.Run({"+/-"});
    EXPECT_TRUE(r.Errors.empty());
    EXPECT_TRUE(r.Display == letters);

    for (const char* key : {"+/-", "7", ","}) {
        r = script.Run({key});
        EXPECT_EQ(r.Errors, std::vector<std::string>{kRefused}) << key;
        EXPECT_TRUE(r.Display == letters) << key;
    }
    // Not hexadecimal digit text: "0", as on any display.
    EXPECT_EQ(script.Run({"16lık - 2lik"}).Display, "0");
}

} // namespace
