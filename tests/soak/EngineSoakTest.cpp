// A few hundred thousand seeded random keys through a window-less engine,
// with every rule of CheckedEngine checked after each key. HM_SOAK_SEED
// picks another run, HM_SOAK_KEYS its length.

#include "DecimalMarkGuard.h"
#include "FloatEnv.h"
#include "KeyRules.h"
#include "RandomSteps.h"

#include <gtest/gtest.h>

TEST(EngineSoak, RandomKeysKeepTheRules)
{
    const std::uint64_t seed = SoakSeed();
    const long keys = SoakCount("HM_SOAK_KEYS", 300000);
    SetUpFloatEnvironment();
    const DecimalMarkGuard comma(',');
    RandomSteps steps(seed);
    CheckedEngine engine;
    long pressed = 0;
    std::size_t longest = 0;
    for (long step = 0; pressed < keys; ++step) {
        const std::string next =
            engine.Script.Host.Text.size() > kLongestScriptedDisplay ? std::string("Temizle") : steps.Next();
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
