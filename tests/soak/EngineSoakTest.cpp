// A few hundred thousand seeded random keys through a window-less engine,
// with every rule of CheckedEngine checked after each key. HM_SOAK_SEED
// picks another run, HM_SOAK_KEYS its length.

#include "CalculatorHost.h"
#include "KeyRules.h"
#include "RandomSteps.h"

#include <gtest/gtest.h>

namespace {

// Random keys alone never come near the display limit, so now and then the
// display is set to the limit or a byte or two below it, of '1' (a digit in
// every base) or 'F' (hexadecimal).
constexpr long kStepsPerFullDisplay = 3000;

std::string FullDisplay(long n)
{
    const auto shortBy = static_cast<std::size_t>(n % 3);
    return "set:" + std::string(kDisplayLimit - shortBy, n % 2 == 0 ? '1' : 'F');
}

} // namespace

TEST(EngineSoak, RandomKeysKeepTheRules)
{
    const std::uint64_t seed = SoakSeed();
    const long keys = SoakCount("HM_SOAK_KEYS", 300000);
    RandomSteps steps(seed);
    CheckedEngine engine;
    long pressed = 0;
    std::size_t longest = 0;
    for (long step = 0; pressed < keys; ++step) {
        std::string next;
        if (engine.Script.Host.Text.size() > kLongestScriptedDisplay)
            next = "Temizle";
        else if (step % kStepsPerFullDisplay == kStepsPerFullDisplay - 1)
            next = FullDisplay(step / kStepsPerFullDisplay);
        else
            next = steps.Next();
        pressed += FindKey(next) != nullptr;
        const std::string verdict = engine.Step(next);
        ASSERT_EQ(verdict, "") << "seed " << seed << " (HM_SOAK_SEED), step " << step;
        longest = std::max(longest, engine.Script.Host.Text.size());
    }
    RecordProperty("LongestDisplay", static_cast<int>(longest));
}

TEST(EngineSoak, EveryKeyOfTheTableIsAKeyOfTheEngine)
{
    for (const KeyRule& key : AllKeys()) {
        KeyScript script;
        EXPECT_TRUE(script.Press(key.Caption)) << key.Caption;
    }
}
